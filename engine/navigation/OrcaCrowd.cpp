#include "engine/navigation/OrcaCrowd.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/base/Debug.h"
#include "engine/jobs/JobSystem.h"
#include "engine/navigation/OrcaNearest.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {

namespace {

using orca::Floats4;
using orca::Ints4;
using orca::KeyId;
using orca::LaneBits;
using orca::LanesBefore;
using orca::Load4;
using orca::NearestHits;
using orca::Store4;

constexpr float kEpsilon = 0.00001f;
constexpr int kMaxLines = OrcaCrowd::kMaxNeighbours + OrcaCrowd::kMaxObstacleNeighbours;
// Edge reach cells are a third of the farthest any agent looks for edges: a cell's list then holds
// about one and a half times the edges an agent in it can see.
constexpr float kReachCellsPerRange = 3.0f;
// Beyond this look-out (a broken speed or horizon) the step scans every edge instead.
constexpr float kMaxReachRange = 1.0e5f;
// Agents are spread over one battle's view; a sparser crowd gets larger cells instead.
constexpr int kMinGridCells = 4096;
constexpr int kVelocityBatch = 32;
// An agent grid cell is as wide as the farthest any agent reaches; in a crowd of this many agents to
// a cell and more, split into this many columns: a search reads the columns within its own reach of
// the agent, not the three cells whole.
constexpr int kColumnsPerCell = 4;
constexpr int kAgentsPerCellToSplit = 3;

float Det(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float AbsSq(Vector2 a) { return a.x * a.x + a.y * a.y; }
Vector2 Unit(Vector2 a) {
    const float length = std::sqrt(AbsSq(a));
    return length > kEpsilon ? a / length : Vector2(1, 0);
}
// Positive when c is left of the line from a to b.
float LeftOf(Vector2 a, Vector2 b, Vector2 c) { return Det(a - c, b - a); }

struct Line {
    Vector2 point;
    Vector2 direction;
};

// A program's lines, each coordinate in a row of its own, so that the programs test four at a time;
// three more at the end for the last block of four.
struct Lines {
    float px[kMaxLines + 3] = {}, py[kMaxLines + 3] = {}, dx[kMaxLines + 3] = {}, dy[kMaxLines + 3] = {};

    Line operator[](int i) const { return {{px[i], py[i]}, {dx[i], dy[i]}}; }
    void Set(int i, const Line& line) {
        px[i] = line.point.x;
        py[i] = line.point.y;
        dx[i] = line.direction.x;
        dy[i] = line.direction.y;
    }
    void CopyFrom(const Lines& other, int count) {
        std::copy(other.px, other.px + count, px);
        std::copy(other.py, other.py + count, py);
        std::copy(other.dx, other.dx + count, dx);
        std::copy(other.dy, other.dy + count, dy);
    }
};

inline Floats4 Sqrt4(Floats4 v) {
#if defined(__SSE__)
    return reinterpret_cast<Floats4>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#else
    return Floats4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
// a < b ? a : b and a > b ? a : b lane by lane, as one instruction where there is one.
inline Floats4 Min4(Floats4 a, Floats4 b) {
#if defined(__SSE__)
    return reinterpret_cast<Floats4>(_mm_min_ps(reinterpret_cast<__m128>(a), reinterpret_cast<__m128>(b)));
#else
    return a < b ? a : b;
#endif
}
inline Floats4 Max4(Floats4 a, Floats4 b) {
#if defined(__SSE__)
    return reinterpret_cast<Floats4>(_mm_max_ps(reinterpret_cast<__m128>(a), reinterpret_cast<__m128>(b)));
#else
    return a > b ? a : b;
#endif
}

// Where along a line (point p, direction d) its optimum lies within [tLeft, tRight]: the end the
// optimal direction points to, or the point nearest the optimal velocity. For a lane of four and
// for one line alone by the same operations.
template <class F>
F OptimumAlong(F px, F py, F dx, F dy, F tLeft, F tRight, Vector2 optVelocity, bool directionOpt) {
    if (directionOpt) return (optVelocity.x * dx + optVelocity.y * dy) > 0.0f ? tRight : tLeft;
    const F along = dx * (optVelocity.x - px) + dy * (optVelocity.y - py);
    return along < tLeft ? tLeft : (tRight < along ? tRight : along);
}

// For four lines from `first`, the point nearest the optimum on each that keeps to the left of the
// lines before it, within the disc of `radius`, or that there is none. None of it depends on where
// a program stands, so it is worked out for the four lines at once, when the program first breaks
// one of them, and the program only picks.
struct LineOptima {
    float x[4], y[4];
    unsigned feasible = 0;
    int first = -1;

    void Compute(const Lines& lines, int firstLine, int count, float radius, Vector2 optVelocity, bool directionOpt) {
        first = firstLine;
        const Ints4 laneNumbers = {0, 1, 2, 3};
        const float radiusSq = radius * radius;
        {
            const Floats4 px = Load4(lines.px + first), py = Load4(lines.py + first);
            const Floats4 dx = Load4(lines.dx + first), dy = Load4(lines.dy + first);
            const Floats4 dotProduct = px * dx + py * dy;
            const Floats4 discriminant = dotProduct * dotProduct + radiusSq - (px * px + py * py);
            const Floats4 sqrtDiscriminant = Sqrt4(discriminant);
            Floats4 tLeft = -dotProduct - sqrtDiscriminant;
            Floats4 tRight = -dotProduct + sqrtDiscriminant;
            const Ints4 lineNo = laneNumbers + first;
            Ints4 blocked = discriminant < 0.0f;
            // Each line before bounds t from one side, in the same order as one line at a time. The
            // range only narrows, so one test for an empty range at the end is enough. A line before
            // the block bounds all four lanes; one of the block, only the lanes after it.
            const Ints4 magnitudeBits = Ints4{} + 0x7fffffff;
            auto boundBy = [&](int j, Ints4 after) __attribute__((always_inline)) {
                const float jx = lines.px[j], jy = lines.py[j], jdx = lines.dx[j], jdy = lines.dy[j];
                const Floats4 denominator = dx * jdy - dy * jdx;
                const Floats4 numerator = jdx * (py - jy) - jdy * (px - jx);
                // |denominator| <= kEpsilon: the same lanes as -kEpsilon <= denominator <= kEpsilon.
                const Floats4 magnitude = reinterpret_cast<Floats4>(reinterpret_cast<Ints4>(denominator) & magnitudeBits);
                const Ints4 parallel = magnitude <= kEpsilon;
                blocked |= after & parallel & (numerator < 0.0f);
                const Floats4 t = numerator / denominator;
                const Ints4 bounding = after & ~parallel;
                const Ints4 bindsRight = denominator >= 0.0f;
                tRight = (bounding & bindsRight) ? Min4(t, tRight) : tRight;
                tLeft = (bounding & ~bindsRight) ? Max4(t, tLeft) : tLeft;
            };
            const int before = std::min(first + 3, count - 1);
            const int beforeBlock = std::min(first, before);
            for (int j = 0; j < beforeBlock; ++j) boundBy(j, Ints4{} - 1);
            for (int j = beforeBlock; j < before; ++j) boundBy(j, lineNo > j);
            blocked |= tLeft > tRight;
            const Floats4 t = OptimumAlong(px, py, dx, dy, tLeft, tRight, optVelocity, directionOpt);
            Store4(x, px + dx * t);
            Store4(y, py + dy * t);
            feasible = ~LaneBits(blocked) & 0xFu;
        }
    }
};

// How far the velocity lies right of each of the four lines from `first`: Det(direction, point -
// velocity) lane by lane, by the same operations. Lines past a program's count read the padding.
inline Floats4 Breaks4(const Lines& lines, int first, Vector2 velocity) {
    return Load4(lines.dx + first) * (Load4(lines.py + first) - velocity.y) -
           Load4(lines.dy + first) * (Load4(lines.px + first) - velocity.x);
}

// No point of line i lies within the disc of `radius`: the first test of LineOptima's lanes, by the
// same operations.
inline bool MissesDisc(const Lines& lines, int i, float radius) {
    const float px = lines.px[i], py = lines.py[i];
    const float dotProduct = px * lines.dx[i] + py * lines.dy[i];
    return dotProduct * dotProduct + radius * radius - (px * px + py * py) < 0.0f;
}

// The velocity nearest the optimum inside all half-planes and the disc; the index of the first line
// that cannot be met, or `count` when all are. Inlined: the projected programs are mostly of a line
// or two, where the call costs as much as the program, and each caller's `directionOpt` is fixed.
[[gnu::always_inline]] inline int LinearProgram2(const Lines& lines, int count, float radius, Vector2 optVelocity,
                                                bool directionOpt, Vector2& result) {
    if (directionOpt) {
        result = optVelocity * radius;
    } else if (AbsSq(optVelocity) > radius * radius) {
        result = Unit(optVelocity) * radius;
    } else {
        result = optVelocity;
    }
    if (count == 1) {
        // A program of one line, as most projected ones are: the first lane of its block, alone.
        if (!(Det(lines[0].direction, lines[0].point - result) > 0)) return 1;
        const float px = lines.px[0], py = lines.py[0], dx = lines.dx[0], dy = lines.dy[0];
        const float dotProduct = px * dx + py * dy;
        const float discriminant = dotProduct * dotProduct + radius * radius - (px * px + py * py);
        const float sqrtDiscriminant = std::sqrt(discriminant);
        const float tLeft = -dotProduct - sqrtDiscriminant;
        const float tRight = -dotProduct + sqrtDiscriminant;
        if (discriminant < 0.0f || tLeft > tRight) return 0;
        const float t = OptimumAlong(px, py, dx, dy, tLeft, tRight, optVelocity, directionOpt);
        result = Vector2(px + dx * t, py + dy * t);
        return 1;
    }
    LineOptima optima;
    for (int i = 0; i < count; ++i) {
        if (Det(lines[i].direction, lines[i].point - result) > 0) {
            const int lane = i & 3;
            if (optima.first != i - lane) {
                // A line that misses the disc fails whatever the lines before it: its lane's own
                // first test, without working out the block. Crowded agents meet it at their first
                // line; the projected programs hardly ever do.
                if (!directionOpt && MissesDisc(lines, i, radius)) return i;
                optima.Compute(lines, i - lane, count, radius, optVelocity, directionOpt);
            }
            if (!((optima.feasible >> lane) & 1u)) return i;
            result = Vector2(optima.x[lane], optima.y[lane]);
        }
    }
    return count;
}

// When the constraints cannot all be met: the velocity that violates the agents' lines least,
// obstacle lines kept hard. `projected` is room for kMaxLines lines.
void LinearProgram3(const Lines& lines, int count, int obstacleLines, int beginLine, float radius, Lines& projected,
                    Vector2& result) {
    float distance = 0;
    // The obstacle lines lead every projected program; only the projections after them change.
    projected.CopyFrom(lines, obstacleLines);
    for (int i = beginLine; i < count; ++i) {
        // Skips to the next line the result breaks by more than `distance`: four lines tested at once
        // while the result stays put. A lane past the count ends the loop as the count would.
        {
            // Copies, so that the scan keeps them in registers.
            const Vector2 at = result;
            const float within = distance;
            unsigned broken;
            while (!(broken = LaneBits(~(Breaks4(lines, i, at) <= within)))) {
                i += 4;
                if (i >= count) return;
            }
            i += std::countr_zero(broken);
        }
        if (i >= count) break;
        const Line lineI = lines[i];
        int projectedCount = obstacleLines;
        for (int j = obstacleLines; j < i; ++j) {
            const Line lineJ = lines[j];
            Line line;
            const float determinant = Det(lineI.direction, lineJ.direction);
            if (std::fabs(determinant) <= kEpsilon) {
                if (Dot(lineI.direction, lineJ.direction) > 0) continue;
                line.point = 0.5f * (lineI.point + lineJ.point);
            } else {
                line.point = lineI.point +
                             (Det(lineJ.direction, lineI.point - lineJ.point) / determinant) * lineI.direction;
            }
            line.direction = Unit(lineJ.direction - lineI.direction);
            projected.Set(projectedCount++, line);
        }
        const Vector2 before = result;
        if (projectedCount == 0) {
            // No line to keep: the program gives the direction at full length.
            result = Vector2(-lineI.direction.y, lineI.direction.x) * radius;
        } else if (LinearProgram2(projected, projectedCount, radius, Vector2(-lineI.direction.y, lineI.direction.x),
                                  true, result) < projectedCount) {
            result = before;
        }
        distance = Det(lineI.direction, lineI.point - result);
    }
}

}  // namespace

// ---- handles ----

#define SC_ORCA_GET(name, field, empty)                                  \
    auto OrcaAgent::name() const -> decltype(OrcaCrowd::AgentState::field) { \
        const auto* state = crowd_ ? crowd_->Find(slot_, generation_) : nullptr; \
        return state ? state->field : empty;                             \
    }
#define SC_ORCA_SET(name, field, type)                          \
    void OrcaAgent::name(type value) const {                    \
        auto* state = crowd_ ? crowd_->Find(slot_, generation_) : nullptr; \
        if (state) state->field = value;                        \
    }

namespace {

[[gnu::noinline, gnu::cold]] void LogNotFinite(const char* what) {
    Debug::LogError(std::string("OrcaCrowd: an agent's ") + what + " that is not finite is not taken");
}

// A position or velocity that is not finite would poison every neighbour's step. Checked at every
// write of every agent each frame, so the check is inlined and the log is not.
inline bool Finite(Vector3 v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    LogNotFinite(what);
    return false;
}

}  // namespace

void OrcaAgent::SetPosition(Vector3 position) const {
    auto* state = crowd_ ? crowd_->Find(slot_, generation_) : nullptr;
    if (!state || !Finite(position, "position")) return;
    state->position = Vector2(position.x, position.z);
    state->height = position.y;
}
Vector3 OrcaAgent::prefVelocity() const {
    const auto* state = crowd_ ? crowd_->Find(slot_, generation_) : nullptr;
    return state ? Vector3(state->prefVelocity.x, 0, state->prefVelocity.y) : Vector3::zero;
}
void OrcaAgent::SetPrefVelocity(Vector3 velocity) const {
    auto* state = crowd_ ? crowd_->Find(slot_, generation_) : nullptr;
    if (state && Finite(velocity, "preferred velocity")) state->prefVelocity = Vector2(velocity.x, velocity.z);
}
SC_ORCA_SET(SetNavigationEnabled, navigation, bool)
SC_ORCA_GET(collisionEnabled, collision, false)
SC_ORCA_SET(SetCollisionEnabled, collision, bool)
SC_ORCA_GET(radius, radius, 0.0f)
SC_ORCA_SET(SetRadius, radius, float)
SC_ORCA_GET(radiusObst, radiusObst, 0.0f)
SC_ORCA_SET(SetRadiusObst, radiusObst, float)
SC_ORCA_GET(maxSpeed, maxSpeed, 0.0f)
SC_ORCA_SET(SetMaxSpeed, maxSpeed, float)
SC_ORCA_GET(neighbourDist, neighbourDist, 0.0f)
SC_ORCA_SET(SetNeighbourDist, neighbourDist, float)
SC_ORCA_GET(timeHorizon, timeHorizon, 0.0f)
SC_ORCA_SET(SetTimeHorizon, timeHorizon, float)
SC_ORCA_GET(timeHorizonObst, timeHorizonObst, 0.0f)
SC_ORCA_SET(SetTimeHorizonObst, timeHorizonObst, float)

#undef SC_ORCA_GET
#undef SC_ORCA_SET

// ---- the crowd ----

// One directed obstacle edge: from `point` to the next vertex of its obstacle.
struct OrcaCrowd::Edge {
    Vector2 point;
    // The next vertex's point, kept here so that the neighbour search reads one edge only.
    Vector2 to;
    Vector2 unitDir;
    int next = 0;
    int previous = 0;
    bool isConvex = true;
    Vector2 boundsMin, boundsMax;
    // 1 / |to - point|^2, or 0 for an edge of no length.
    float invLengthSq = 0;
};

// The colliding agents in the agent grid's cell order, each field in a row of its own, so that a
// neighbour search reads four at a time; three more at the end for the last block of four.
struct OrcaCrowd::PackedAgents {
    std::vector<float> x, y, radius;
    std::vector<std::int32_t> slot;
    // What a neighbour's lines read of a colliding agent, by slot, in two blocks of four: its place
    // and the velocity it is taken to keep (zero when standing), then its share of the avoidance, its
    // radius and its slot. A block of neighbours loads them whole and turns them into lanes.
    struct alignas(16) Neighbour {
        float x, y, velocityX, velocityY;
        float share, radius;
        std::int32_t slot, unused;
    };
    std::vector<Neighbour> bySlot;
    // The largest radius among them.
    float maxRadius = 0;

    void Reserve(std::size_t count) {
        for (auto* field : {&x, &y, &radius}) field->reserve(count + 3);
        slot.reserve(count + 3);
        bySlot.reserve(count);
    }

    void Resize(std::size_t count, std::size_t slots) {
        x.resize(count + 3);
        y.resize(count + 3);
        radius.resize(count + 3);
        slot.resize(count + 3, -1);
        if (bySlot.size() < slots) bySlot.resize(slots);
    }
};

// Obstacle edges in a row, each field in a row of its own, so that an edge search reads four at a
// time; three more at the end for the last block of four.
struct OrcaCrowd::EdgeRun {
    std::vector<float> ax, ay, bx, by, invLengthSq;
    std::vector<std::int32_t> id;

    // The edges of `ids` in their order; every edge when `ids` is null.
    void Assign(const std::vector<Edge>& edges, const std::vector<int>* ids) {
        const std::size_t count = ids ? ids->size() : edges.size();
        for (auto* field : {&ax, &ay, &bx, &by, &invLengthSq}) field->assign(count + 3, 0.0f);
        id.assign(count + 3, 0);
        for (std::size_t k = 0; k < count; ++k) {
            const int e = ids ? (*ids)[k] : static_cast<int>(k);
            const Edge& edge = edges[static_cast<std::size_t>(e)];
            ax[k] = edge.point.x;
            ay[k] = edge.point.y;
            bx[k] = edge.to.x;
            by[k] = edge.to.y;
            invLengthSq[k] = edge.invLengthSq;
            id[k] = e;
        }
    }
};

namespace {

// How far an agent looks for obstacle edges.
float ObstacleRange(const OrcaCrowd::AgentState& agent) {
    return agent.timeHorizonObst * agent.maxSpeed + agent.radiusObst;
}

}  // namespace

// A dense grid of buckets over a rectangle; items are indices, bucketed by counting.
struct OrcaCrowd::Grid {
    Vector2 origin;
    float cellSize = 1;
    float inverseCellSize = 1;
    // Columns may be narrower than a cell is high: `columnsPerCell` to a cell's width.
    int columnsPerCell = 1;
    float inverseColumnWidth = 1;
    int columns = 0;
    int rows = 0;
    std::vector<int> cellStart;  // columns * rows + 1
    std::vector<int> items;
    std::vector<int> cursor;

    // After cellStart[c + 1] was counted up for each item of cell c: turns counts into starts and
    // lets `placeAll(place)` call place(cell, item) for every item.
    template <class PlaceAll>
    void Fill(PlaceAll&& placeAll) {
        for (std::size_t i = 1; i < cellStart.size(); ++i) cellStart[i] += cellStart[i - 1];
        items.resize(static_cast<std::size_t>(cellStart.back()));
        cursor.assign(cellStart.begin(), cellStart.end() - 1);
        placeAll([this](std::size_t cell, int item) { items[static_cast<std::size_t>(cursor[cell]++)] = item; });
    }

    int Column(float x) const { return std::clamp(static_cast<int>((x - origin.x) * inverseColumnWidth), 0, columns - 1); }
    // The cell holding the point; false outside the grid.
    bool CellOf(Vector2 point, std::size_t& cell) const {
        const float column = (point.x - origin.x) * inverseColumnWidth;
        const float row = (point.y - origin.y) * inverseCellSize;
        if (!(column >= 0 && column < static_cast<float>(columns) && row >= 0 && row < static_cast<float>(rows))) {
            return false;
        }
        cell = static_cast<std::size_t>(std::min(static_cast<int>(row), rows - 1) * columns +
                                        std::min(static_cast<int>(column), columns - 1));
        return true;
    }
    int Row(float z) const { return std::clamp(static_cast<int>((z - origin.y) * inverseCellSize), 0, rows - 1); }
    void Shape(Vector2 min, Vector2 max, float size, int cellBudget, int split = 1) {
        origin = min;
        cellSize = std::max(size, 0.01f);
        columnsPerCell = split;
        const float width = std::max(max.x - min.x, 0.0f);
        const float height = std::max(max.y - min.y, 0.0f);
        // Wider cells until the grid fits its budget.
        while (true) {
            columns = static_cast<int>(width / (cellSize / static_cast<float>(split))) + 1;
            rows = static_cast<int>(height / cellSize) + 1;
            if (static_cast<long long>(columns) * rows <= cellBudget) break;
            cellSize *= 2;
        }
        inverseCellSize = 1.0f / cellSize;
        inverseColumnWidth = static_cast<float>(split) / cellSize;
        // Room for the whole budget, so a crowd spreading out over more cells allocates nothing.
        const std::size_t room = static_cast<std::size_t>(cellBudget) + 1;
        if (cellStart.capacity() < room) {
            cellStart.reserve(room);
            cursor.reserve(room);
        }
        cellStart.assign(static_cast<std::size_t>(columns * rows + 1), 0);
    }
};

OrcaCrowd::OrcaCrowd()
    : agentGrid_(std::make_unique<Grid>()),
      packed_(std::make_unique<PackedAgents>()),
      edgeReach_(std::make_unique<Grid>()),
      reachEdges_(std::make_unique<EdgeRun>()),
      allEdges_(std::make_unique<EdgeRun>()) {}

OrcaCrowd::~OrcaCrowd() { Wait(); }

void OrcaCrowd::Wait() const {
    if (!running_) return;
    handle_.Complete();
    handle_ = {};
    running_ = false;
}


OrcaAgent OrcaCrowd::AddAgent(Vector3 position) {
    Wait();
    if (!Finite(position, "position")) position = Vector3::zero;
    int slot;
    if (!freeSlots_.empty()) {
        // The lowest free slot, so that slot order stays close to the order of adding.
        const auto lowest = std::min_element(freeSlots_.begin(), freeSlots_.end());
        slot = *lowest;
        freeSlots_.erase(lowest);
    } else {
        slot = static_cast<int>(agents_.size());
        agents_.emplace_back();
    }
    AgentState& state = agents_[static_cast<std::size_t>(slot)];
    const std::uint32_t generation = state.generation + 1;
    state = AgentState{};
    state.generation = generation;
    state.alive = true;
    state.position = Vector2(position.x, position.z);
    state.height = position.y;
    ++activeCount_;
    return OrcaAgent(this, slot, generation);
}

void OrcaCrowd::Reserve(int agents) {
    Wait();
    const auto count = static_cast<std::size_t>(std::max(agents, 0));
    agents_.reserve(count);
    freeSlots_.reserve(count);
    for (auto* list : {&active_, &visitOrder_, &cellOfActive_}) list->reserve(count);
    placeOfActive_.reserve(count);
    Grid& grid = *agentGrid_;
    grid.items.reserve(count);
    // The most cells a step's grid asks for (its split grid asks for fewer).
    const std::size_t room = static_cast<std::size_t>(std::max(kMinGridCells, agents * 4)) + 1;
    grid.cellStart.reserve(room);
    grid.cursor.reserve(room);
    packed_->Reserve(count);
}

bool OrcaCrowd::RemoveAgent(const OrcaAgent& agent) {
    if (agent.crowd_ != this) return false;
    AgentState* state = Find(agent.slot_, agent.generation_);
    if (!state) return false;
    state->alive = false;
    freeSlots_.push_back(agent.slot_);
    --activeCount_;
    return true;
}

bool OrcaCrowd::Contains(const OrcaAgent& agent) const {
    return agent.crowd_ == this && Find(agent.slot_, agent.generation_) != nullptr;
}

OrcaObstacle* OrcaCrowd::AddObstacle(std::span<const Vector3> vertices, bool reverseOrder, float maxEdgeLength) {
    Wait();
    if (vertices.size() < 2) {
        Debug::LogWarning("OrcaCrowd: an obstacle needs two vertices or more, got " + std::to_string(vertices.size()));
        return nullptr;
    }
    std::unique_ptr<OrcaObstacle> obstacle;
    if (!obstaclePool_.empty()) {
        obstacle = std::move(obstaclePool_.back());
        obstaclePool_.pop_back();
    } else {
        obstacle = std::make_unique<OrcaObstacle>();
    }
    obstacle->vertices.clear();
    const int count = static_cast<int>(vertices.size());
    auto at = [&](int i) {
        const Vector3& v = vertices[static_cast<std::size_t>(reverseOrder ? count - 1 - i : i)];
        return Vector2(v.x, v.z);
    };
    // A segment is one edge; a polygon closes back to its first vertex.
    const int edges = count == 2 ? 1 : count;
    for (int i = 0; i < count; ++i) {
        const Vector2 from = at(i);
        obstacle->vertices.push_back(from);
        if (i >= edges) continue;
        const Vector2 to = at((i + 1) % count);
        const float length = std::sqrt(AbsSq(to - from));
        if (maxEdgeLength > 0 && length > maxEdgeLength) {
            const int parts = static_cast<int>(std::ceil(length / maxEdgeLength));
            for (int part = 1; part < parts; ++part) {
                obstacle->vertices.push_back(from + (to - from) * (static_cast<float>(part) / static_cast<float>(parts)));
            }
        }
    }
    obstacle->added = true;
    OrcaObstacle* added = obstacle.get();
    obstacles_.push_back(std::move(obstacle));
    // No more obstacles exist than were ever added at once: with that room, removing never grows the pool.
    if (obstaclePool_.capacity() < obstacles_.capacity()) obstaclePool_.reserve(obstacles_.capacity());
    return added;
}

bool OrcaCrowd::RemoveObstacle(OrcaObstacle* obstacle) {
    Wait();
    const auto found = std::find_if(obstacles_.begin(), obstacles_.end(),
                                    [obstacle](const auto& owned) { return owned.get() == obstacle; });
    if (!obstacle || found == obstacles_.end()) return false;
    obstacle->added = false;
    // Kept aside until released, so that the caller's pointer stays valid.
    obstaclePool_.push_back(std::move(*found));
    obstacles_.erase(found);
    return true;
}

void OrcaCrowd::ReleaseObstacle(OrcaObstacle* obstacle) {
    if (obstacle && !obstacle->added) obstacle->vertices.clear();
}

int OrcaCrowd::obstacleCount() const { return static_cast<int>(obstacles_.size()); }

void OrcaCrowd::ClearObstacles() {
    Wait();
    while (!obstacles_.empty()) {
        OrcaObstacle* last = obstacles_.back().get();
        RemoveObstacle(last);
        ReleaseObstacle(last);
    }
    obstaclesDirty_ = true;
}

void OrcaCrowd::SetObstaclesDirty(bool dirty) {
    Wait();
    obstaclesDirty_ = dirty;
}

void OrcaCrowd::BuildEdges() {
    edges_.clear();
    for (const auto& obstacle : obstacles_) {
        const std::vector<Vector2>& points = obstacle->vertices;
        const int count = static_cast<int>(points.size());
        const int first = static_cast<int>(edges_.size());
        // Two vertices: a segment both ways. More: a closed polygon.
        const bool segment = count == 2;
        for (int i = 0; i < count; ++i) {
            Edge edge;
            edge.point = points[static_cast<std::size_t>(i)];
            edge.next = first + (i + 1) % count;
            edge.previous = first + (i + count - 1) % count;
            edge.unitDir = Unit(points[static_cast<std::size_t>((i + 1) % count)] - edge.point);
            edge.isConvex = segment || LeftOf(points[static_cast<std::size_t>((i + count - 1) % count)], edge.point,
                                              points[static_cast<std::size_t>((i + 1) % count)]) >= 0;
            const Vector2 to = points[static_cast<std::size_t>((i + 1) % count)];
            edge.to = to;
            const float lengthSq = AbsSq(to - edge.point);
            edge.invLengthSq = lengthSq > 0 ? 1.0f / lengthSq : 0.0f;
            edge.boundsMin = Vector2::Min(edge.point, to);
            edge.boundsMax = Vector2::Max(edge.point, to);
            edges_.push_back(edge);
        }
    }
    allEdges_->Assign(edges_, nullptr);
    // The reach lists follow at the next step, for the look-outs the agents have then.
    reachRange_ = 0;
    edgesBuilt_ = true;
}

void OrcaCrowd::BuildEdgeReach(float range) {
    Grid& reach = *edgeReach_;
    reachRange_ = range;
    if (edges_.empty()) {
        reach.Shape({}, {}, 1, 1);
        reach.items.clear();
        reachEdges_->Assign(edges_, &reach.items);
        return;
    }
    // Rounding must never drop an edge that is in reach: everything here errs to the larger side.
    const float margin = range * 1.001f + 0.001f;
    Vector2 min = edges_.front().boundsMin, max = edges_.front().boundsMax;
    for (const Edge& edge : edges_) {
        min = Vector2::Min(min, edge.boundsMin);
        max = Vector2::Max(max, edge.boundsMax);
    }
    reach.Shape(min - Vector2(margin, margin), max + Vector2(margin, margin), range / kReachCellsPerRange,
                std::max(kMinGridCells, static_cast<int>(edges_.size()) * 16));
    // A point of a cell is at most half a diagonal from its centre.
    const float cellReach = margin + reach.cellSize * 0.7072f;
    const float cellReachSq = cellReach * cellReach;
    // An edge that every point of a cell sees from behind is never taken there. Worked out in double
    // with a margin well above what the step's own float test can be off by anywhere in the grid.
    const double scale = std::max({std::fabs(static_cast<double>(reach.origin.x)), std::fabs(static_cast<double>(reach.origin.y)),
                                   std::fabs(reach.origin.x + static_cast<double>(reach.cellSize) * reach.columns),
                                   std::fabs(reach.origin.y + static_cast<double>(reach.cellSize) * reach.rows)});
    const double behindMargin = 0.01 + 1e-5 * scale;
    auto forCells = [&](const Edge& edge, auto&& body) {
        // LeftOf (positive on the side the edge turns its back to) is affine in the point: its least
        // over a cell is at the corner its gradient points away from.
        const double ax = edge.point.x, ay = edge.point.y;
        const double dx = edge.to.x - ax, dy = edge.to.y - ay;
        const double length = std::hypot(dx, dy);
        const double size = reach.cellSize;
        const double cornerSlack = std::min(0.0, -dy * size) + std::min(0.0, dx * size);
        const double behindAbove = behindMargin * length;
        const Vector2 ab = edge.to - edge.point;
        const int firstColumn = reach.Column(edge.boundsMin.x - cellReach);
        const int lastColumn = reach.Column(edge.boundsMax.x + cellReach);
        const Ints4 laneNumbers = {0, 1, 2, 3};
        for (int row = reach.Row(edge.boundsMin.y - cellReach); row <= reach.Row(edge.boundsMax.y + cellReach); ++row) {
            const float centreY = reach.origin.y + (static_cast<float>(row) + 0.5f) * reach.cellSize;
            const float alongY = (centreY - edge.point.y) * ab.y;
            const double cy = reach.origin.y + size * row;
            // Four cells of the row at a time: the centre's distance to the edge.
            for (int column = firstColumn; column <= lastColumn; column += 4) {
                const Floats4 centreX =
                    reach.origin.x + (__builtin_convertvector(laneNumbers + column, Floats4) + 0.5f) * reach.cellSize;
                const Floats4 r = ((centreX - edge.point.x) * ab.x + alongY) * edge.invLengthSq;
                const Floats4 nearestX = r < 0.0f ? edge.point.x : (r > 1.0f ? edge.to.x : edge.point.x + ab.x * r);
                const Floats4 nearestY = r < 0.0f ? edge.point.y : (r > 1.0f ? edge.to.y : edge.point.y + ab.y * r);
                const Floats4 offX = centreX - nearestX, offY = centreY - nearestY;
                unsigned near = LaneBits(~(offX * offX + offY * offY > cellReachSq)) & LanesBefore(column, lastColumn + 1);
                while (near) {
                    const int at = column + std::countr_zero(near);
                    near &= near - 1;
                    const double cx = reach.origin.x + size * at;
                    const bool behind = length > 0 && (ax - cx) * dy - (ay - cy) * dx + cornerSlack > behindAbove;
                    if (!behind) body(static_cast<std::size_t>(row * reach.columns + at));
                }
            }
        }
    };
    // Each edge's cells once, kept in edge order for the filling.
    reachScratch_.clear();
    for (const Edge& edge : edges_) {
        forCells(edge, [&](std::size_t cell) {
            ++reach.cellStart[cell + 1];
            reachScratch_.push_back(static_cast<int>(cell));
        });
        reachScratch_.push_back(-1);
    }
    // In edge order, so that every cell lists its edges in index order.
    reach.Fill([&](auto&& place) {
        int e = 0;
        for (int cell : reachScratch_) {
            if (cell < 0) {
                ++e;
            } else {
                place(static_cast<std::size_t>(cell), e);
            }
        }
    });
    reachEdges_->Assign(edges_, &reach.items);
}

void OrcaCrowd::Prepare(float deltaTime) {
    stepTime_ = deltaTime;
    // One walk over the states (a line or two each, too many to stay cached between walks) finds the
    // live agents and the grid's extent and keeps what the later passes read of each: its place, and
    // whether it collides. The ones that do not wait in visitOrder_ for the grid's order to go first.
    active_.clear();
    placeOfActive_.clear();
    cellOfActive_.clear();
    visitOrder_.clear();
    // Agent grid over the colliding agents; a cell is as wide as the farthest any agent looks.
    Grid& grid = *agentGrid_;
    bool any = false;
    Vector2 min, max;
    float maxRadius = 0, maxReach = 0;
    // The farthest look-out for edges among the moving agents (see the reach lists below).
    float maxRange = 0;
    for (int slot = 0; slot < static_cast<int>(agents_.size()); ++slot) {
        const AgentState& a = agents_[static_cast<std::size_t>(slot)];
        if (!a.alive) continue;
        active_.push_back(slot);
        placeOfActive_.push_back(a.position);
        const float range = ObstacleRange(a);
        if (a.navigation && range <= kMaxReachRange) maxRange = std::max(maxRange, range);
        if (!a.collision) {
            cellOfActive_.push_back(-1);
            visitOrder_.push_back(slot);
            continue;
        }
        cellOfActive_.push_back(0);
        min = any ? Vector2::Min(min, a.position) : a.position;
        max = any ? Vector2::Max(max, a.position) : a.position;
        any = true;
        maxRadius = std::max(maxRadius, a.radius);
        maxReach = std::max(maxReach, a.neighbourDist + a.radius);
    }
    const int count = static_cast<int>(active_.size());
    grid.Shape(min, max, maxReach + maxRadius, std::max(kMinGridCells, count * 4));
    // A crowd dense enough that narrower columns save a search more than the extra cells cost.
    if (static_cast<long long>(grid.columns) * grid.rows * kAgentsPerCellToSplit <= count) {
        grid.Shape(min, max, grid.cellSize, grid.columns * grid.rows * kColumnsPerCell, kColumnsPerCell);
    }
    // Each colliding agent's cell, found once for the counting and the placing.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const Vector2 where = placeOfActive_[i];
        const int cell = cellOfActive_[i] >= 0 ? grid.Row(where.y) * grid.columns + grid.Column(where.x) : -1;
        cellOfActive_[i] = cell;
        if (cell >= 0) ++grid.cellStart[static_cast<std::size_t>(cell) + 1];
    }
    grid.Fill([&](auto&& place) {
        // In slot order, so that each cell lists its agents in slot order.
        for (std::size_t i = 0; i < active_.size(); ++i) {
            if (cellOfActive_[i] >= 0) place(static_cast<std::size_t>(cellOfActive_[i]), active_[i]);
        }
    });
    PackedAgents& packed = *packed_;
    packed.Resize(grid.items.size(), agents_.size());
    // Any radius that is not finite reaches anywhere: the searches then read their cells whole.
    packed.maxRadius = maxRadius;
    for (std::size_t k = 0; k < grid.items.size(); ++k) {
        const int slot = grid.items[k];
        const AgentState& a = agents_[static_cast<std::size_t>(slot)];
        if (!std::isfinite(a.radius)) packed.maxRadius = std::numeric_limits<float>::infinity();
        packed.x[k] = a.position.x;
        packed.y[k] = a.position.y;
        packed.radius[k] = a.radius;
        packed.slot[k] = slot;
        // A standing agent does not give way: whoever meets it takes all of the avoidance.
        packed.bySlot[static_cast<std::size_t>(slot)] = {a.position.x,
                                                         a.position.y,
                                                         a.navigation ? a.velocity.x : 0.0f,
                                                         a.navigation ? a.velocity.y : 0.0f,
                                                         a.navigation ? 0.5f : 1.0f,
                                                         a.radius,
                                                         slot,
                                                         0};
    }
    // Velocities are worked out place by place (the colliding agents in cell order, then the
    // others): neighbours meet alike situations one after another and share what they read. Each
    // agent's result depends on the state alone, so the order changes nothing.
    visitOrder_.insert(visitOrder_.begin(), grid.items.begin(), grid.items.end());

    // The edge reach lists serve every look-out up to the one they were built for; they are built
    // again when a look-out outgrows them, or has shrunk so far that they hold mostly useless edges.
    if (!edges_.empty() && maxRange > 0 && (maxRange > reachRange_ || maxRange < 0.5f * reachRange_)) {
        BuildEdgeReach(maxRange);
    }
}

void OrcaCrowd::ComputeVelocities(int begin, int end) {
    const Grid& grid = *agentGrid_;
    const Grid& edgeReach = *edgeReach_;
    Lines lines;
    Lines projected;
    const PackedAgents& packed = *packed_;
    // Held here: the searches store through vector types, which may alias anything, and would
    // otherwise have every row read again at each block.
    const float* const packedX = packed.x.data();
    const float* const packedY = packed.y.data();
    const float* const packedRadius = packed.radius.data();
    const std::int32_t* const packedSlot = packed.slot.data();
    const PackedAgents::Neighbour* const bySlot = packed.bySlot.data();
    const int* const cellStart = grid.cellStart.data();
    const float maxRadius = packed.maxRadius;
    // Three more, so that the last block of four reads neighbours only.
    std::uint64_t neighbours[kMaxNeighbours + 3];
    std::uint64_t obstacleEdges[kMaxObstacleNeighbours];

    for (int index = begin; index < end; ++index) {
        const int selfSlot = visitOrder_[static_cast<std::size_t>(index)];
        AgentState& self = agents_[static_cast<std::size_t>(selfSlot)];
        if (!self.navigation) {
            self.newVelocity = Vector2::zero;
            continue;
        }
        const Vector2 position = self.position;
        const Vector2 velocity = self.velocity;
        int lineCount = 0;

        // Obstacle edges within reach, nearest first (then by index), that face the agent. The
        // candidates come from the reach list of the agent's cell, in index order; a look-out beyond
        // the lists' scans every edge.
        int obstacleCount = 0;
        const float obstacleRange = ObstacleRange(self);
        if (!edges_.empty() && obstacleRange > 0) {
            const float rangeSq = obstacleRange * obstacleRange;
            NearestHits<kMaxObstacleNeighbours> edgeHits;
            const EdgeRun* run = nullptr;
            int first = 0, last = 0;
            std::size_t cell = 0;
            if (!(obstacleRange <= reachRange_)) {
                run = allEdges_.get();
                last = static_cast<int>(edges_.size());
            } else if (edgeReach.CellOf(position, cell)) {
                run = reachEdges_.get();
                first = edgeReach.cellStart[cell];
                last = edgeReach.cellStart[cell + 1];
            }
            // Held here, as the agents' rows are: the hits' vector stores would have them read again.
            const float *runAx = nullptr, *runAy = nullptr, *runBx = nullptr, *runBy = nullptr, *runInvLengthSq = nullptr;
            const std::int32_t* runId = nullptr;
            if (run) {
                runAx = run->ax.data();
                runAy = run->ay.data();
                runBx = run->bx.data();
                runBy = run->by.data();
                runInvLengthSq = run->invLengthSq.data();
                runId = run->id.data();
            }
            for (int k = first; k < last; k += 4) {
                const Floats4 ax = Load4(runAx + k), ay = Load4(runAy + k);
                const Floats4 bx = Load4(runBx + k), by = Load4(runBy + k);
                const Floats4 abx = bx - ax, aby = by - ay;
                // The distance to the segment; its nearest point selected.
                const Floats4 r = ((position.x - ax) * abx + (position.y - ay) * aby) * Load4(runInvLengthSq + k);
                const Floats4 nearestX = r < 0.0f ? ax : (r > 1.0f ? bx : ax + abx * r);
                const Floats4 nearestY = r < 0.0f ? ay : (r > 1.0f ? by : ay + aby * r);
                const Floats4 dx = position.x - nearestX, dy = position.y - nearestY;
                const Floats4 distSq = dx * dx + dy * dy;
                const Floats4 left = (ax - position.x) * aby - (ay - position.y) * abx;
                edgeHits.Add(distSq, Load4(runId + k),
                             LaneBits(~(left >= 0.0f) & ~(distSq >= rangeSq)) & LanesBefore(k, last));
            }
            obstacleCount = edgeHits.Finish(obstacleEdges);
        }

        const float radius = self.radiusObst;
        const float invTimeHorizonObst = 1.0f / std::max(self.timeHorizonObst, kEpsilon);
        for (int n = 0; n < obstacleCount; ++n) {
            const Edge* obstacle1 = &edges_[static_cast<std::size_t>(KeyId(obstacleEdges[n]))];
            const Edge* obstacle2 = &edges_[static_cast<std::size_t>(obstacle1->next)];
            const Vector2 relativePosition1 = obstacle1->point - position;
            const Vector2 relativePosition2 = obstacle2->point - position;

            // Already covered by the lines of nearer edges?
            bool covered = false;
            for (int j = 0; j < lineCount; ++j) {
                if (Det(invTimeHorizonObst * relativePosition1 - lines[j].point, lines[j].direction) -
                            invTimeHorizonObst * radius >= -kEpsilon &&
                    Det(invTimeHorizonObst * relativePosition2 - lines[j].point, lines[j].direction) -
                            invTimeHorizonObst * radius >= -kEpsilon) {
                    covered = true;
                    break;
                }
            }
            if (covered) continue;

            const float distSq1 = AbsSq(relativePosition1);
            const float distSq2 = AbsSq(relativePosition2);
            const float radiusSq = radius * radius;
            const Vector2 obstacleVector = obstacle2->point - obstacle1->point;
            const float s = Dot(-relativePosition1, obstacleVector) * obstacle1->invLengthSq;
            const float distSqLine = AbsSq(-relativePosition1 - s * obstacleVector);
            Line line;

            if (s < 0 && distSq1 <= radiusSq) {
                // Touching the left vertex.
                if (obstacle1->isConvex) {
                    line.point = Vector2::zero;
                    line.direction = Unit(Vector2(-relativePosition1.y, relativePosition1.x));
                    lines.Set(lineCount++, line);
                }
                continue;
            }
            if (s > 1 && distSq2 <= radiusSq) {
                // Touching the right vertex; the next edge takes it when it is not convex.
                if (obstacle2->isConvex && Det(relativePosition2, obstacle2->unitDir) >= 0) {
                    line.point = Vector2::zero;
                    line.direction = Unit(Vector2(-relativePosition2.y, relativePosition2.x));
                    lines.Set(lineCount++, line);
                }
                continue;
            }
            if (s >= 0 && s < 1 && distSqLine <= radiusSq) {
                // Touching the edge itself.
                line.point = Vector2::zero;
                line.direction = -obstacle1->unitDir;
                lines.Set(lineCount++, line);
                continue;
            }

            Vector2 leftLegDirection, rightLegDirection;
            if (s < 0 && distSqLine <= radiusSq) {
                // Seen end-on: the left vertex alone makes the obstacle.
                if (!obstacle1->isConvex) continue;
                obstacle2 = obstacle1;
                const float leg1 = std::sqrt(distSq1 - radiusSq);
                leftLegDirection = Vector2(relativePosition1.x * leg1 - relativePosition1.y * radius,
                                           relativePosition1.x * radius + relativePosition1.y * leg1) / distSq1;
                rightLegDirection = Vector2(relativePosition1.x * leg1 + relativePosition1.y * radius,
                                            -relativePosition1.x * radius + relativePosition1.y * leg1) / distSq1;
            } else if (s > 1 && distSqLine <= radiusSq) {
                // Seen end-on: the right vertex alone.
                if (!obstacle2->isConvex) continue;
                obstacle1 = obstacle2;
                const float leg2 = std::sqrt(distSq2 - radiusSq);
                leftLegDirection = Vector2(relativePosition2.x * leg2 - relativePosition2.y * radius,
                                           relativePosition2.x * radius + relativePosition2.y * leg2) / distSq2;
                rightLegDirection = Vector2(relativePosition2.x * leg2 + relativePosition2.y * radius,
                                            -relativePosition2.x * radius + relativePosition2.y * leg2) / distSq2;
            } else {
                if (obstacle1->isConvex) {
                    const float leg1 = std::sqrt(distSq1 - radiusSq);
                    leftLegDirection = Vector2(relativePosition1.x * leg1 - relativePosition1.y * radius,
                                               relativePosition1.x * radius + relativePosition1.y * leg1) / distSq1;
                } else {
                    leftLegDirection = -obstacle1->unitDir;
                }
                if (obstacle2->isConvex) {
                    const float leg2 = std::sqrt(distSq2 - radiusSq);
                    rightLegDirection = Vector2(relativePosition2.x * leg2 + relativePosition2.y * radius,
                                                -relativePosition2.x * radius + relativePosition2.y * leg2) / distSq2;
                } else {
                    rightLegDirection = obstacle1->unitDir;
                }
            }

            // A leg that points into the neighbouring edge is replaced by that edge; a velocity that
            // projects on such a foreign leg adds no line.
            const Edge* leftNeighbour = &edges_[static_cast<std::size_t>(obstacle1->previous)];
            bool isLeftLegForeign = false, isRightLegForeign = false;
            if (obstacle1->isConvex && Det(leftLegDirection, -leftNeighbour->unitDir) >= 0) {
                leftLegDirection = -leftNeighbour->unitDir;
                isLeftLegForeign = true;
            }
            if (obstacle2->isConvex && Det(rightLegDirection, obstacle2->unitDir) <= 0) {
                rightLegDirection = obstacle2->unitDir;
                isRightLegForeign = true;
            }

            const Vector2 leftCutoff = invTimeHorizonObst * (obstacle1->point - position);
            const Vector2 rightCutoff = invTimeHorizonObst * (obstacle2->point - position);
            const Vector2 cutoffVector = rightCutoff - leftCutoff;
            const bool sameVertex = obstacle1 == obstacle2;
            const float t = sameVertex ? 0.5f : Dot(velocity - leftCutoff, cutoffVector) / AbsSq(cutoffVector);
            const float tLeft = Dot(velocity - leftCutoff, leftLegDirection);
            const float tRight = Dot(velocity - rightCutoff, rightLegDirection);

            if ((t < 0 && tLeft < 0) || (sameVertex && tLeft < 0 && tRight < 0)) {
                const Vector2 unitW = Unit(velocity - leftCutoff);
                line.direction = Vector2(unitW.y, -unitW.x);
                line.point = leftCutoff + radius * invTimeHorizonObst * unitW;
                lines.Set(lineCount++, line);
                continue;
            }
            if (t > 1 && tRight < 0) {
                const Vector2 unitW = Unit(velocity - rightCutoff);
                line.direction = Vector2(unitW.y, -unitW.x);
                line.point = rightCutoff + radius * invTimeHorizonObst * unitW;
                lines.Set(lineCount++, line);
                continue;
            }
            constexpr float kInfinity = std::numeric_limits<float>::infinity();
            const float distSqCutoff =
                (t < 0 || t > 1 || sameVertex) ? kInfinity : AbsSq(velocity - (leftCutoff + t * cutoffVector));
            const float distSqLeft = tLeft < 0 ? kInfinity : AbsSq(velocity - (leftCutoff + tLeft * leftLegDirection));
            const float distSqRight =
                tRight < 0 ? kInfinity : AbsSq(velocity - (rightCutoff + tRight * rightLegDirection));
            if (distSqCutoff <= distSqLeft && distSqCutoff <= distSqRight) {
                line.direction = -obstacle1->unitDir;
                line.point = leftCutoff + radius * invTimeHorizonObst * Vector2(-line.direction.y, line.direction.x);
                lines.Set(lineCount++, line);
            } else if (distSqLeft <= distSqRight) {
                if (isLeftLegForeign) continue;
                line.direction = leftLegDirection;
                line.point = leftCutoff + radius * invTimeHorizonObst * Vector2(-line.direction.y, line.direction.x);
                lines.Set(lineCount++, line);
            } else {
                if (isRightLegForeign) continue;
                line.direction = -rightLegDirection;
                line.point = rightCutoff + radius * invTimeHorizonObst * Vector2(-line.direction.y, line.direction.x);
                lines.Set(lineCount++, line);
            }
        }
        const int obstacleLines = lineCount;

        // Neighbouring agents: within the neighbour distance of touching, nearest first.
        int neighbourCount = 0;
        if (self.collision && grid.columns > 0) {
            const int row0 = grid.Row(position.y);
            const float selfReach = self.neighbourDist + self.radius;
            // The agent's cell and those either side; of split cells, the columns within its reach of
            // any agent, widened by more than a difference of positions can be off in float.
            const int column0 = grid.Column(position.x);
            int firstColumn = std::max(column0 - 1, 0), lastColumn = std::min(column0 + 1, grid.columns - 1);
            if (grid.columnsPerCell > 1) {
                const int cell0 = column0 / grid.columnsPerCell;
                firstColumn = std::max((cell0 - 1) * grid.columnsPerCell, 0);
                lastColumn = std::min((cell0 + 2) * grid.columnsPerCell - 1, grid.columns - 1);
                const float columnReach = (selfReach + maxRadius) * 1.001f + 1e-5f * (std::fabs(position.x) + 1.0f);
                if (columnReach < 2 * grid.cellSize) {
                    firstColumn = std::max(firstColumn, grid.Column(position.x - columnReach));
                    lastColumn = std::min(lastColumn, grid.Column(position.x + columnReach));
                }
            }
            NearestHits<kMaxNeighbours> neighbourHits;
            // A block's lanes before its run's end, by one comparison; a block with no hit adds nothing.
            const Ints4 laneNumbers = {0, 1, 2, 3};
            // The agent's own row first: its hits are the nearest on the whole, so that fewer of the
            // later ones displace a kept one. The order of the hits changes nothing of the result.
            const int rowOrder[3] = {row0, row0 - 1, row0 + 1};
            neighbourHits.Gather([&](auto&& add) __attribute__((always_inline)) {
                for (const int row : rowOrder) {
                    if (row < 0 || row >= grid.rows) continue;
                    // The cells of a row are consecutive: one run of agents, in cell then slot order.
                    const std::size_t rowStart = static_cast<std::size_t>(row * grid.columns);
                    const int runEnd = cellStart[rowStart + static_cast<std::size_t>(lastColumn) + 1];
                    const int runStart = cellStart[rowStart + static_cast<std::size_t>(firstColumn)];
                    // The lanes' places, carried along: cheaper than spreading k over four lanes at each block.
                    Ints4 places = laneNumbers + runStart;
                    for (int k = runStart; k < runEnd; k += 4, places += 4) {
                        const Floats4 reach = selfReach + Load4(packedRadius + k);
                        const Floats4 dx = Load4(packedX + k) - position.x;
                        const Floats4 dy = Load4(packedY + k) - position.y;
                        const Floats4 distSq = dx * dx + dy * dy;
                        const Ints4 slots = Load4(packedSlot + k);
                        const unsigned lanes =
                            LaneBits((slots != selfSlot) & ~(distSq >= reach * reach) & (places < runEnd));
                        if (lanes) add(distSq, slots, lanes);
                    }
                }
            });
            neighbourCount = neighbourHits.Finish(neighbours);
            // Lanes past the last neighbour repeat the first.
            for (int k = 0; k < 3; ++k) neighbours[neighbourCount + k] = neighbours[0];
        }

        const float invTimeHorizon = 1.0f / std::max(self.timeHorizon, kEpsilon);
        const float invTimeStep = 1.0f / std::max(stepTime_, kEpsilon);
        // The neighbours' lines four at a time, every case worked out and the right one selected.
        for (int n = 0; n < neighbourCount; n += 4) {
            Floats4 otherX, otherY, otherVelocityX, otherVelocityY, share, otherRadius;
            Ints4 otherSlot;
            {
                const PackedAgents::Neighbour* other[4];
                for (int lane = 0; lane < 4; ++lane) {
                    const int slot = KeyId(neighbours[n + lane]);
                    other[lane] = &bySlot[static_cast<std::size_t>(slot)];
                }
#if defined(__SSE__)
                __m128 a0 = _mm_load_ps(&other[0]->x), a1 = _mm_load_ps(&other[1]->x);
                __m128 a2 = _mm_load_ps(&other[2]->x), a3 = _mm_load_ps(&other[3]->x);
                _MM_TRANSPOSE4_PS(a0, a1, a2, a3);
                __m128 b0 = _mm_load_ps(&other[0]->share), b1 = _mm_load_ps(&other[1]->share);
                __m128 b2 = _mm_load_ps(&other[2]->share), b3 = _mm_load_ps(&other[3]->share);
                _MM_TRANSPOSE4_PS(b0, b1, b2, b3);
                otherX = reinterpret_cast<Floats4>(a0);
                otherY = reinterpret_cast<Floats4>(a1);
                otherVelocityX = reinterpret_cast<Floats4>(a2);
                otherVelocityY = reinterpret_cast<Floats4>(a3);
                share = reinterpret_cast<Floats4>(b0);
                otherRadius = reinterpret_cast<Floats4>(b1);
                otherSlot = reinterpret_cast<Ints4>(b2);
                (void)b3;
#else
                for (int lane = 0; lane < 4; ++lane) {
                    otherX[lane] = other[lane]->x;
                    otherY[lane] = other[lane]->y;
                    otherVelocityX[lane] = other[lane]->velocityX;
                    otherVelocityY[lane] = other[lane]->velocityY;
                    share[lane] = other[lane]->share;
                    otherRadius[lane] = other[lane]->radius;
                    otherSlot[lane] = other[lane]->slot;
                }
#endif
            }
            const Floats4 relativeX = otherX - position.x, relativeY = otherY - position.y;
            const Floats4 relativeVelocityX = velocity.x - otherVelocityX, relativeVelocityY = velocity.y - otherVelocityY;
            const Floats4 distSq = relativeX * relativeX + relativeY * relativeY;
            const Floats4 combinedRadius = self.radius + otherRadius;
            const Floats4 combinedRadiusSq = combinedRadius * combinedRadius;

            // Which of three cases each lane is in: apart with w on the cut-off circle (the velocity
            // obstacle's rounded front), apart on a leg, or overlapping. Only the cases some lane is in
            // are worked out.
            const Floats4 wx = relativeVelocityX - relativeX * invTimeHorizon;
            const Floats4 wy = relativeVelocityY - relativeY * invTimeHorizon;
            const Floats4 wLengthSq = wx * wx + wy * wy;
            const Floats4 dotProduct1 = wx * relativeX + wy * relativeY;
            const Ints4 onCutoff = (dotProduct1 < 0.0f) & (dotProduct1 * dotProduct1 > combinedRadiusSq * wLengthSq);
            const Ints4 apart = distSq > combinedRadiusSq;
            const Ints4 onLeg = apart & ~onCutoff;
            Floats4 directionX{}, directionY{}, ux{}, uy{};
            if (LaneBits(~onLeg)) {
                // The cut-off circle and the overlap are one case of another vector and time: the
                // line is square to v and stands off the circle of combinedRadius / time. One square
                // root and two quotients serve both.
                Floats4 vx = wx, vy = wy, lengthSq = wLengthSq;
                Floats4 invTime = Floats4{} + invTimeHorizon;
                if (LaneBits(~apart)) {
                    // Overlapping: part within this step. Two agents on the same spot part along the
                    // order of their slots, so that they do not both pick the same side.
                    Floats4 ox = relativeVelocityX - relativeX * invTimeStep, oy = relativeVelocityY - relativeY * invTimeStep;
                    const Ints4 still = (ox * ox + oy * oy) <= kEpsilon * kEpsilon;
                    const Floats4 apartSide = otherSlot > selfSlot ? Floats4{} - 1.0f : Floats4{} + 1.0f;
                    ox = still ? apartSide : ox;
                    oy = still ? Floats4{} : oy;
                    vx = apart ? vx : ox;
                    vy = apart ? vy : oy;
                    lengthSq = apart ? lengthSq : ox * ox + oy * oy;
                    invTime = apart ? invTime : Floats4{} + invTimeStep;
                }
                const Floats4 length = Sqrt4(lengthSq);
                const Floats4 unitX = vx / length, unitY = vy / length;
                const Floats4 scale = combinedRadius * invTime - length;
                directionX = unitY;
                directionY = -unitX;
                ux = unitX * scale;
                uy = unitY * scale;
            }
            if (LaneBits(onLeg)) {
                // The left leg when w lies left of the line to the other. A right leg's direction is
                // the quotient negated, as exact as the negated numerator divided.
                const Floats4 leg = Sqrt4(distSq - combinedRadiusSq);
                const Ints4 leftLeg = (relativeX * wy - relativeY * wx) > 0.0f;
                const Floats4 legX = relativeX * leg, legY = relativeY * leg;
                const Floats4 sideX = relativeY * combinedRadius, sideY = relativeX * combinedRadius;
                const Floats4 quotientX = (leftLeg ? legX - sideX : legX + sideX) / distSq;
                const Floats4 quotientY = (leftLeg ? sideY + legY : -sideY + legY) / distSq;
                const Floats4 legDirectionX = leftLeg ? quotientX : -quotientX;
                const Floats4 legDirectionY = leftLeg ? quotientY : -quotientY;
                const Floats4 legDot = relativeVelocityX * legDirectionX + relativeVelocityY * legDirectionY;
                directionX = onLeg ? legDirectionX : directionX;
                directionY = onLeg ? legDirectionY : directionY;
                ux = onLeg ? legDirectionX * legDot - relativeVelocityX : ux;
                uy = onLeg ? legDirectionY * legDot - relativeVelocityY : uy;
            }
            Store4(lines.px + lineCount + n, velocity.x + ux * share);
            Store4(lines.py + lineCount + n, velocity.y + uy * share);
            Store4(lines.dx + lineCount + n, directionX);
            Store4(lines.dy + lineCount + n, directionY);
        }
        lineCount += neighbourCount;

        Vector2 result;
        const int failed = LinearProgram2(lines, lineCount, self.maxSpeed, self.prefVelocity, false, result);
        if (failed < lineCount) LinearProgram3(lines, lineCount, obstacleLines, failed, self.maxSpeed, projected, result);
        self.newVelocity = result;
    }
}

void OrcaCrowd::Integrate(int begin, int end) {
    for (int index = begin; index < end; ++index) {
        AgentState& agent = agents_[static_cast<std::size_t>(active_[static_cast<std::size_t>(index)])];
        if (!agent.navigation) {
            agent.velocity = Vector2::zero;
            continue;
        }
        agent.velocity = agent.newVelocity;
        agent.position += agent.velocity * stepTime_;
    }
}

void OrcaCrowd::ScheduleStep(float deltaTime) {
    Wait();
    if (!std::isfinite(deltaTime) || deltaTime < 0) {
        Debug::LogError("OrcaCrowd: a step of " + std::to_string(deltaTime) + " s is not taken");
        return;
    }
    if (obstaclesDirty_ || !edgesBuilt_) {
        BuildEdges();
        obstaclesDirty_ = false;
    }
    Prepare(deltaTime);
    const int count = static_cast<int>(active_.size());
    if (JobSystem::inlineMode()) {
        // What the two jobs would do, in their order, without scheduling them.
        ComputeVelocities(0, count);
        Integrate(0, count);
        return;
    }
    JobHandle velocities = JobSystem::ScheduleBatches(count, kVelocityBatch,
                                                      [this](int begin, int end) { ComputeVelocities(begin, end); });
    handle_ = JobSystem::ScheduleBatches(count, kVelocityBatch, [this](int begin, int end) { Integrate(begin, end); },
                                         velocities);
    running_ = true;
}

void OrcaCrowd::CompleteStep() { Wait(); }

void OrcaCrowd::Step(float deltaTime) {
    JobSystem::InlineScope inlineScope;
    ScheduleStep(deltaTime);
    Wait();
}

void OrcaCrowd::Dispose() {
    Wait();
    for (AgentState& agent : agents_) agent.alive = false;
    freeSlots_.clear();
    // Generations stay, so that old handles never match a later agent of the same slot.
    for (int slot = 0; slot < static_cast<int>(agents_.size()); ++slot) freeSlots_.push_back(slot);
    activeCount_ = 0;
    active_.clear();
    ClearObstacles();
    edges_.clear();
    edgesBuilt_ = false;
}

}  // namespace engine
