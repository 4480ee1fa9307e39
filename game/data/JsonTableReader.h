#pragma once
// Tables read at parser speed: simdjson's parse read straight into the records through the same
// SC_JSON_RECORD member lists and the same value rules as JsonRecordIO.h. Each object is mapped in
// one pass over its fields, through a member table built once per record type.
//
// Only success is taken from this path. On any failure the text is read again by the nlohmann reader,
// so that every error names the same path and reason as before (the first bad member in member order).

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/JsonRecordIO.h"
#include "game/data/TableDocument.h"

namespace json_record {
namespace detail {

// Reads the value at `at` of the tape into `out`; returns the index of the value that follows it.
template <class T>
std::size_t ReadTapeValue(const TableTape& tape, std::size_t at, T& out);

// The same from a view (a document's root).
template <class T>
void ReadTableValue(const TableValue& v, T& out) {
    ReadTapeValue(v.tape(), v.at(), out);
}

[[noreturn]] inline void FailExpected(std::string_view what, const TableTape& tape, std::size_t at) {
    Fail("expected " + std::string(what) + ", got " + Describe(TableValue(tape, at).AsScalar()));
}

// A member's JSON name with its first and last bytes kept as words: a key of the same length is told
// apart by two loads and compares, without a call.
class MemberName {
public:
    MemberName() = default;
    explicit MemberName(std::string_view name)
        : text_(name), head_(Head(name.data(), name.size())), tail_(Tail(name.data(), name.size())) {}

    std::string_view text() const { return text_; }
    bool Matches(std::string_view key) const {
        const std::size_t n = key.size();
        if (n != text_.size()) return false;
        if (Head(key.data(), n) != head_ || Tail(key.data(), n) != tail_) return false;
        // Beyond 16 bytes the two words leave a middle part.
        return n <= 16 || std::memcmp(key.data() + 8, text_.data() + 8, n - 16) == 0;
    }

private:
    static std::uint64_t Load8(const char* p) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    static std::uint64_t Load4(const char* p) {
        std::uint32_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    // The first 8 bytes; of a shorter name all its bytes (two loads that overlap from 4 bytes on).
    static std::uint64_t Head(const char* p, std::size_t n) {
        if (n >= 8) return Load8(p);
        if (n >= 4) return Load4(p) | (Load4(p + n - 4) << 32);
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < n; ++i) word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
        return word;
    }
    static std::uint64_t Tail(const char* p, std::size_t n) { return n >= 8 ? Load8(p + n - 8) : 0; }

    std::string_view text_;
    std::uint64_t head_ = 0;
    std::uint64_t tail_ = 0;
};

// A record's members by JSON name; a name that two members share (a derived record's) reads into both.
template <class T>
class MemberTable {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static const MemberTable& Get() {
        static const MemberTable table;
        return table;
    }

    // Where the object's fields start: the member most likely named first.
    std::size_t Start() const { return groups_.size(); }

    // The group of the members named `key`, or kNone. `previous` is the group of the field before (or
    // Start()), and becomes this one: fields come in the same order in every row of a table, so the
    // member that followed `previous` last time is tried first.
    std::size_t Find(std::string_view key, std::size_t& previous) const {
        std::atomic<std::uint16_t>& follower = followers_[previous];
        const std::size_t guess = follower.load(std::memory_order_relaxed);
        if (guess < groups_.size() && groups_[guess].name.Matches(key)) {
            previous = guess;
            return guess;
        }
        for (std::uint16_t at : buckets_[Bucket(key)]) {
            if (groups_[at].name.Matches(key)) {
                follower.store(at, std::memory_order_relaxed);
                previous = at;
                return at;
            }
        }
        return kNone;
    }

    std::size_t size() const { return groups_.size(); }

    // Reads the value at `at` (of tape type `type`) into every member of the group; returns the index
    // after the value. An int or float member's number is read here, the rest by the members' readers.
    std::size_t Read(std::size_t group, const TableTape& tape, std::size_t at, char type, T& out) const {
        const Group& g = groups_[group];
        if (g.shape == Shape::Int && type == 'l') {
            const auto n = static_cast<std::int64_t>(tape.Bits(at));
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                out.*readers_[g.first].template Member<int>() = static_cast<int>(n);
                return at + 2;
            }
        } else if (g.shape == Shape::Float && type == 'd') {
            const std::uint64_t bits = tape.Bits(at);
            double number;
            std::memcpy(&number, &bits, sizeof number);
            if (std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())) {
                out.*readers_[g.first].template Member<float>() = static_cast<float>(number);
                return at + 2;
            }
        }
        return ReadEach(g, tape, at, out);
    }

private:
    // Of a group of one member, its type where Read takes its value itself.
    enum class Shape : std::uint8_t { Other, Int, Float };
    // One member: a reader made for its type, and its member pointer kept as bytes.
    struct Reader {
        std::size_t (*read)(const Reader& self, const TableTape& tape, std::size_t at, T& out);
        alignas(8) unsigned char member[16];
        Shape shape = Shape::Other;

        template <class M>
        M T::*Member() const {
            M T::*own;
            std::memcpy(&own, member, sizeof own);
            return own;
        }
    };
    struct Group {
        MemberName name;
        std::uint16_t first = 0;
        std::uint16_t count = 0;
        Shape shape = Shape::Other;
    };
    static constexpr std::size_t kBuckets = 64;

    std::size_t ReadEach(const Group& g, const TableTape& tape, std::size_t at, T& out) const {
        const Reader* reader = &readers_[g.first];
        const std::size_t next = reader->read(*reader, tape, at, out);
        for (const Reader* end = reader + g.count; ++reader < end;) reader->read(*reader, tape, at, out);
        return next;
    }

    template <class M>
    static std::size_t ReadMember(const Reader& self, const TableTape& tape, std::size_t at, T& out) {
        return ReadTapeValue(tape, at, out.*self.template Member<M>());
    }

    static std::size_t Bucket(std::string_view key) {
        if (key.empty()) return 0;
        return (key.size() * 31u + static_cast<unsigned char>(key.front()) * 7u +
                static_cast<unsigned char>(key.back())) %
               kBuckets;
    }

    MemberTable() {
        // Members in their groups' order; a group's members stay in member order.
        std::vector<std::pair<std::string_view, std::vector<Reader>>> named;
        ScJsonVisitMembers(static_cast<const T*>(nullptr), [&](const char* name, auto member) {
            using M = std::remove_reference_t<decltype(std::declval<T&>().*member)>;
            M T::*own = member;
            static_assert(sizeof own <= sizeof(Reader::member));
            Reader reader{&ReadMember<M>, {}};
            std::memcpy(reader.member, &own, sizeof own);
            if constexpr (std::is_same_v<M, int>) reader.shape = Shape::Int;
            if constexpr (std::is_same_v<M, float>) reader.shape = Shape::Float;
            for (auto& [groupName, readers] : named) {
                if (groupName == name) {
                    readers.push_back(reader);
                    return;
                }
            }
            named.push_back({name, {reader}});
        });
        for (auto& [name, readers] : named) {
            groups_.push_back({MemberName(name), static_cast<std::uint16_t>(readers_.size()),
                               static_cast<std::uint16_t>(readers.size()),
                               readers.size() == 1 ? readers.front().shape : Shape::Other});
            readers_.insert(readers_.end(), readers.begin(), readers.end());
        }
        for (std::size_t at = 0; at < groups_.size(); ++at) {
            buckets_[Bucket(groups_[at].name.text())].push_back(static_cast<std::uint16_t>(at));
        }
        // Until a row shows otherwise, a member follows the one declared before it.
        followers_ = std::make_unique<std::atomic<std::uint16_t>[]>(groups_.size() + 1);
        for (std::size_t at = 0; at < groups_.size(); ++at) followers_[at].store(static_cast<std::uint16_t>(at + 1));
        followers_[groups_.size()].store(0);
    }

    std::vector<Group> groups_;
    std::vector<Reader> readers_;
    std::array<std::vector<std::uint16_t>, kBuckets> buckets_;
    // The group that followed each group (the last slot: that began an object) in the last object read;
    // only a guess, so threads reading alike records may overwrite each other's.
    std::unique_ptr<std::atomic<std::uint16_t>[]> followers_;
};

// A value the shared rules decide, through a view.
template <class T>
std::size_t ReadScalarByRules(const TableTape& tape, std::size_t at, T& out) {
    const TableValue value(tape, at);
    ReadScalarValue(value.AsScalar(), out);
    return tape.After(at);
}

// The values that the shared rules take as they stand (a number in the type's range, a text for a text, a
// bool for a bool) are read from the tape word; the rest go to the rules.
template <class T>
std::size_t ReadTapeScalar(const TableTape& tape, std::size_t at, T& out) {
    const char type = tape.Type(at);
    if constexpr (std::is_same_v<T, bool>) {
        if (type == 't' || type == 'f') {
            out = type == 't';
            return at + 1;
        }
    } else if constexpr (std::is_enum_v<T>) {
        // A number in the type's range that names a value where the type says it must; names, and the
        // rest, go to the rules.
        using U = std::underlying_type_t<T>;
        if (type == 'l') {
            const auto n = static_cast<std::int64_t>(tape.Bits(at));
            const bool fits = std::is_signed_v<U> ? n >= static_cast<std::int64_t>(std::numeric_limits<U>::min()) &&
                                                        n <= static_cast<std::int64_t>(std::numeric_limits<U>::max())
                                                  : n >= 0 && static_cast<std::uint64_t>(n) <= std::numeric_limits<U>::max();
            const T value = static_cast<T>(static_cast<U>(n));
            bool named = true;
            if constexpr (ClosedEnum<T>) named = fits && !FindEnumName(value).empty();
            if (fits && named) {
                out = value;
                return at + 2;
            }
        }
    } else if constexpr (std::is_integral_v<T>) {
        // simdjson tags an integer that fits 64 signed bits 'l', a larger one 'u'.
        if (type == 'l') {
            const auto n = static_cast<std::int64_t>(tape.Bits(at));
            const bool fits = std::is_signed_v<T> ? n >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                                        n <= static_cast<std::int64_t>(std::numeric_limits<T>::max())
                                                  : n >= 0 && static_cast<std::uint64_t>(n) <= std::numeric_limits<T>::max();
            if (fits) {
                out = static_cast<T>(n);
                return at + 2;
            }
        } else if (type == 'u') {
            const std::uint64_t n = tape.Bits(at);
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(n);
                return at + 2;
            }
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0;
        bool isNumber = true;
        if (type == 'd') {
            const std::uint64_t bits = tape.Bits(at);
            std::memcpy(&number, &bits, sizeof number);
        } else if (type == 'l') {
            number = static_cast<double>(static_cast<std::int64_t>(tape.Bits(at)));
        } else if (type == 'u') {
            number = static_cast<double>(tape.Bits(at));
        } else {
            isNumber = false;
        }
        if (isNumber && std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max())) {
            out = static_cast<T>(number);
            return at + 2;
        }
    } else {
        static_assert(std::is_same_v<T, std::string>);
        if (type == '"') {
            out.assign(tape.String(at));
            return at + 1;
        }
    }
    return ReadScalarByRules(tape, at, out);
}

// The number of elements of the array (or fields of the object) at `at`.
inline std::size_t CountAt(const TableTape& tape, std::size_t at) {
    const std::uint32_t count = tape.Count(at);
    if (count < TableTape::kCountSaturated) return count;
    std::size_t n = 0;
    const std::size_t end = static_cast<std::uint32_t>(tape.words[at]) - 1;
    const std::size_t step = tape.Type(at) == '{' ? 1 : 0;  // an object's key before each value
    for (std::size_t item = at + 1; item < end; item = tape.After(item + step)) ++n;
    return n;
}

// Records held by shared pointers in an array; not those that hand out pointers to themselves, which
// need a control block of their own.
template <class P>
constexpr bool RowsInOneBlock() {
    if constexpr (IsSharedPtr<P>::value) {
        using V = typename P::element_type;
        return Record<V> && !requires(V& record) { record.weak_from_this(); };
    } else {
        return false;
    }
}
template <class P>
inline constexpr bool kRowsInOneBlock = RowsInOneBlock<P>();

// A record's fields read in one pass over its object: each key is matched to its member and the value
// read where it lies on the tape.
template <class T>
std::size_t ReadTapeRecord(const TableTape& tape, std::size_t at, T& out) {
    if (tape.Type(at) != '{') FailExpected("object", tape, at);
    const MemberTable<T>& members = MemberTable<T>::Get();
    std::size_t previous = members.Start();
    // A member given twice counts once, by its last value, in the old reader; here it goes there.
    std::array<std::uint64_t, 8> seen{};
    if (members.size() > seen.size() * 64) Fail("too many members for the table reader");
    const std::size_t next = static_cast<std::uint32_t>(tape.words[at]);
    const std::size_t end = next - 1;
    for (std::size_t key = at + 1; key < end;) {
        const std::string_view name = tape.String(key);
        const std::size_t value = key + 1;
        const std::size_t group = members.Find(name, previous);
        if (group == MemberTable<T>::kNone) {
            key = tape.After(value);
            continue;
        }
        std::uint64_t& word = seen[group / 64];
        const std::uint64_t bit = std::uint64_t{1} << (group % 64);
        if (word & bit) Fail("member \"" + std::string(name) + "\" given twice");
        word |= bit;
        const char type = tape.Type(value);
        key = type == 'n' ? value + 1 : members.Read(group, tape, value, type, out);
    }
    if constexpr (CheckedRecord<T>) ScJsonCheck(out);
    return next;
}

// The shapes below follow ReadValue in JsonRecordIO.h case by case; the scalars share its rules.
template <class T>
std::size_t ReadTapeValue(const TableTape& tape, std::size_t at, T& out) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = TableValue(tape, at).ToJson();
        return tape.After(at);
    } else if constexpr (kScalarValue<T>) {
        return ReadTapeScalar(tape, at, out);
    } else if constexpr (IsOptional<T>::value) {
        if (tape.Type(at) == 'n') {
            out.reset();
            return at + 1;
        }
        // A failure drops the whole result, so the value is read in place.
        out.emplace();
        return ReadTapeValue(tape, at, *out);
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        using V = typename T::element_type;
        if (tape.Type(at) == 'n') {
            out = nullptr;
            return at + 1;
        }
        T fresh;
        if constexpr (IsSharedPtr<T>::value) {
            fresh = std::make_shared<V>();
        } else {
            fresh.reset(new V());
        }
        const std::size_t next = ReadTapeValue(tape, at, *fresh);
        out = std::move(fresh);
        return next;
    } else if constexpr (IsVector<T>::value) {
        if (tape.Type(at) != '[') FailExpected("array", tape, at);
        const std::size_t next = static_cast<std::uint32_t>(tape.words[at]);
        const std::size_t end = next - 1;
        const std::size_t size = CountAt(tape, at);
        // Read in place: a failure drops the whole result.
        T& result = out;
        result.clear();
        result.reserve(size);
        if constexpr (kRowsInOneBlock<typename T::value_type>) {
            // The records of an array share one allocation; each pointer keeps the block alive.
            using V = typename T::value_type::element_type;
            const std::shared_ptr<V[]> block = size ? std::make_shared<V[]>(size) : nullptr;
            V* row = block.get();
            for (std::size_t item = at + 1; item < end; ++row) {
                if (tape.Type(item) == 'n') {
                    result.emplace_back();
                    ++item;
                    continue;
                }
                item = ReadTapeValue(tape, item, *row);
                result.emplace_back(block, row);
            }
        } else {
            for (std::size_t item = at + 1; item < end;) {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool value{};
                    item = tape.Type(item) == 'n' ? item + 1 : ReadTapeValue(tape, item, value);
                    result.push_back(value);
                } else {
                    auto& value = result.emplace_back();
                    item = tape.Type(item) == 'n' ? item + 1 : ReadTapeValue(tape, item, value);
                }
            }
        }
        return next;
    } else if constexpr (IsMap<T>::value) {
        if (tape.Type(at) != '{') FailExpected("object", tape, at);
        const std::size_t next = static_cast<std::uint32_t>(tape.words[at]);
        const std::size_t end = next - 1;
        T result;
        if constexpr (requires { result.reserve(std::size_t{}); }) result.reserve(CountAt(tape, at));
        for (std::size_t key = at + 1; key < end;) {
            const std::size_t value = key + 1;
            typename T::mapped_type mapped{};
            const std::size_t after = tape.Type(value) == 'n' ? value + 1 : ReadTapeValue(tape, value, mapped);
            result.insert_or_assign(ReadKey<typename T::key_type>(tape.String(key)), std::move(mapped));
            key = after;
        }
        out = std::move(result);
        return next;
    } else if constexpr (IsPair<T>::value) {
        if (tape.Type(at) != '{') FailExpected("object", tape, at);
        const std::size_t next = static_cast<std::uint32_t>(tape.words[at]);
        for (std::size_t key = at + 1; key < next - 1;) {
            const std::string_view name = tape.String(key);
            const std::size_t value = key + 1;
            key = tape.After(value);
            if (tape.Type(value) == 'n') continue;
            if (name == "Key") ReadTapeValue(tape, value, out.first);
            if (name == "Value") ReadTapeValue(tape, value, out.second);
        }
        return next;
    } else if constexpr (std::is_same_v<T, engine::AnimationCurve>) {
        if (tape.Type(at) != '{') FailExpected("object", tape, at);
        const std::size_t next = static_cast<std::uint32_t>(tape.words[at]);
        engine::AnimationCurve curve;
        std::size_t seen = 0;
        for (std::size_t key = at + 1; key < next - 1;) {
            const std::string_view name = tape.String(key);
            const std::size_t value = key + 1;
            key = tape.After(value);
            if (name != "keys") continue;
            if (++seen > 1) Fail("member \"keys\" given twice");
            if (tape.Type(value) != 'n') ReadTapeValue(tape, value, curve.keys);
        }
        curve.SortKeys();
        out = std::move(curve);
        return next;
    } else if constexpr (Record<T>) {
        return ReadTapeRecord(tape, at, out);
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form: declare it with SC_JSON_RECORD or SC_JSON_ENUM");
    }
}

}  // namespace detail

// For tests: when set, every table read here is read again by the nlohmann reader and both results
// are handed over in their written form.
inline std::function<void(std::string_view context, const nlohmann::json& read, const nlohmann::json& reference)>
    tableReadCheck;

namespace detail {

inline std::string_view TextOf(std::string_view text) { return text; }
inline std::string_view TextOf(PaddedText text) { return text.text; }

template <class T, class Text>
T ReadRecordFrom(Text text, std::string_view context) {
    {
        TableDocument document;
        if (document.Parse(text)) {
            try {
                T result{};
                if (!document.root().IsNull()) ReadTableValue(document.root(), result);
                if (tableReadCheck) {
                    tableReadCheck(context, WriteRecord(result),
                                   WriteRecord(ReadRecord<T>(ParseJson(TextOf(text), context), context)));
                }
                return result;
            } catch (const DataError&) {
                // The nlohmann reader below names the failure as it always has.
            }
        }
    }
    return ReadRecord<T>(ParseJson(TextOf(text), context), context);
}

template <class T, class Text>
std::vector<T> ReadTableFrom(Text text, std::string_view context) {
    {
        TableDocument document;
        if (document.Parse(text) && document.root().kind() == Scalar::Kind::Array) {
            try {
                std::vector<T> result;
                ReadTableValue(document.root(), result);
                if (tableReadCheck) {
                    tableReadCheck(context, WriteRecord(result),
                                   WriteRecord(ReadTable<T>(ParseJson(TextOf(text), context), context)));
                }
                return result;
            } catch (const DataError&) {
            }
        }
    }
    return ReadTable<T>(ParseJson(TextOf(text), context), context);
}

}  // namespace detail

// One value of a JSON form read from text, as ReadRecord(ParseJson(text, context), context) reads it.
template <class T>
T ReadRecordText(std::string_view text, std::string_view context) {
    return detail::ReadRecordFrom<T>(text, context);
}
template <class T>
T ReadRecordText(PaddedText text, std::string_view context) {
    return detail::ReadRecordFrom<T>(text, context);
}

// The text as ParseOrderedJson(text, context) gives it; a text that simdjson refuses goes to that
// parser, which names the error.
inline nlohmann::ordered_json ReadOrderedJsonText(PaddedText text, std::string_view context) {
    {
        TableDocument document;
        if (document.Parse(text)) return document.root().ToOrderedJson();
    }
    return ParseOrderedJson(text.text, context);
}

// An array table read from text, as ReadTable(ParseJson(text, context), context) reads it.
template <class T>
std::vector<T> ReadTableText(std::string_view text, std::string_view context) {
    return detail::ReadTableFrom<T>(text, context);
}
template <class T>
std::vector<T> ReadTableText(PaddedText text, std::string_view context) {
    return detail::ReadTableFrom<T>(text, context);
}

}  // namespace json_record
