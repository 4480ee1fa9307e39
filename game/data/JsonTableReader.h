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

template <class T>
void ReadTableValue(const TableValue& v, T& out);

// Whether two short texts are equal, without a call for the lengths member names have.
inline bool SameName(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    const auto load8 = [](const char* p) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    };
    const auto load4 = [](const char* p) {
        std::uint32_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    };
    if (n >= 8) {
        if (n > 16) return std::memcmp(x, y, n) == 0;
        // Two loads that overlap cover 8 to 16 bytes.
        return load8(x) == load8(y) && load8(x + n - 8) == load8(y + n - 8);
    }
    if (n >= 4) return load4(x) == load4(y) && load4(x + n - 4) == load4(y + n - 4);
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i]) return false;
    }
    return true;
}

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
        if (guess < groups_.size() && SameName(groups_[guess].name, key)) {
            previous = guess;
            return guess;
        }
        for (std::uint16_t at : buckets_[Bucket(key)]) {
            if (SameName(groups_[at].name, key)) {
                follower.store(at, std::memory_order_relaxed);
                previous = at;
                return at;
            }
        }
        return kNone;
    }

    std::size_t size() const { return groups_.size(); }

    // Reads the field into every member of the group.
    void Read(std::size_t group, const TableValue& value, T& out) const {
        const Group& g = groups_[group];
        for (std::size_t at = g.first; at < g.first + g.count; ++at) readers_[at].read(readers_[at], value, out);
    }

private:
    // One member: a reader made for its type, and its member pointer kept as bytes.
    struct Reader {
        void (*read)(const Reader& self, const TableValue& value, T& out);
        alignas(8) unsigned char member[16];
    };
    struct Group {
        std::string_view name;
        std::uint16_t first = 0;
        std::uint16_t count = 0;
    };
    static constexpr std::size_t kBuckets = 64;

    template <class M>
    static void ReadMember(const Reader& self, const TableValue& value, T& out) {
        M T::*member;
        std::memcpy(&member, self.member, sizeof member);
        ReadTableValue(value, out.*member);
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
            for (auto& [groupName, readers] : named) {
                if (groupName == name) {
                    readers.push_back(reader);
                    return;
                }
            }
            named.push_back({name, {reader}});
        });
        for (auto& [name, readers] : named) {
            groups_.push_back({name, static_cast<std::uint16_t>(readers_.size()),
                               static_cast<std::uint16_t>(readers.size())});
            readers_.insert(readers_.end(), readers.begin(), readers.end());
        }
        for (std::size_t at = 0; at < groups_.size(); ++at) {
            buckets_[Bucket(groups_[at].name)].push_back(static_cast<std::uint16_t>(at));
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

// The values that the shared rules take as they stand (a number in the type's range, a text for a text, a
// bool for a bool), read without building their Scalar; false for the rest, which the rules decide.
template <class T>
bool ReadCommonScalar(const TableValue& v, T& out) {
    using Kind = Scalar::Kind;
    if constexpr (std::is_same_v<T, bool>) {
        if (v.kind() != Kind::Bool) return false;
        out = v.BoolValue();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return false;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        if (v.kind() == Kind::Unsigned &&
            v.UnsignedValue() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            out = static_cast<T>(v.UnsignedValue());
            return true;
        }
        if (v.kind() == Kind::Integer && v.IntegerValue() >= static_cast<std::int64_t>(std::numeric_limits<T>::min())) {
            out = static_cast<T>(v.IntegerValue());
            return true;
        }
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.kind() != Kind::Unsigned || v.UnsignedValue() > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v.UnsignedValue());
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0;
        if (v.kind() == Kind::Float) {
            number = v.FloatValue();
        } else if (v.kind() == Kind::Unsigned) {
            number = static_cast<double>(v.UnsignedValue());
        } else if (v.kind() == Kind::Integer) {
            number = static_cast<double>(v.IntegerValue());
        } else {
            return false;
        }
        if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max()))) return false;
        out = static_cast<T>(number);
        return true;
    } else {
        static_assert(std::is_same_v<T, std::string>);
        if (v.kind() != Kind::String) return false;
        out.assign(v.Text());
        return true;
    }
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

// The shapes below follow ReadValue in JsonRecordIO.h case by case; the scalars share its rules.
template <class T>
void ReadTableValue(const TableValue& v, T& out) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = v.ToJson();
    } else if constexpr (kScalarValue<T>) {
        if (ReadCommonScalar(v, out)) return;
        ReadScalarValue(v.AsScalar(), out);
    } else if constexpr (IsOptional<T>::value) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        // A failure drops the whole result, so the value is read in place.
        out.emplace();
        ReadTableValue(v, *out);
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        using V = typename T::element_type;
        if (v.IsNull()) {
            out = nullptr;
            return;
        }
        T fresh;
        if constexpr (IsSharedPtr<T>::value) {
            fresh = std::make_shared<V>();
        } else {
            fresh.reset(new V());
        }
        ReadTableValue(v, *fresh);
        out = std::move(fresh);
    } else if constexpr (IsVector<T>::value) {
        if (v.kind() != Scalar::Kind::Array) Fail("expected array, got " + Describe(v.AsScalar()));
        T result;
        const std::size_t size = v.ArraySize();
        result.reserve(size);
        if constexpr (kRowsInOneBlock<typename T::value_type>) {
            // The records of an array share one allocation; each pointer keeps the block alive.
            using V = typename T::value_type::element_type;
            const std::shared_ptr<V[]> block = size ? std::make_shared<V[]>(size) : nullptr;
            std::size_t at = 0;
            v.ForEachElement([&](const TableValue& item) {
                V* row = &block[at++];
                if (item.IsNull()) {
                    result.emplace_back();
                    return;
                }
                ReadTableValue(item, *row);
                result.emplace_back(block, row);
            });
            out = std::move(result);
            return;
        }
        auto element = [&](const TableValue& item) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool value{};
                if (!item.IsNull()) ReadTableValue(item, value);
                result.push_back(value);
            } else {
                auto& value = result.emplace_back();
                if (!item.IsNull()) ReadTableValue(item, value);
            }
        };
        v.ForEachElement(element);
        out = std::move(result);
    } else if constexpr (IsMap<T>::value) {
        if (v.kind() != Scalar::Kind::Object) Fail("expected object, got " + Describe(v.AsScalar()));
        T result;
        if constexpr (requires { result.reserve(std::size_t{}); }) result.reserve(v.FieldCount());
        auto field = [&](std::string_view key, const TableValue& item) {
            typename T::mapped_type value{};
            if (!item.IsNull()) ReadTableValue(item, value);
            result.insert_or_assign(ReadKey<typename T::key_type>(key), std::move(value));
        };
        v.ForEachField(field);
        out = std::move(result);
    } else if constexpr (IsPair<T>::value) {
        if (v.kind() != Scalar::Kind::Object) Fail("expected object, got " + Describe(v.AsScalar()));
        auto field = [&](std::string_view key, const TableValue& item) {
            if (item.IsNull()) return;
            if (key == "Key") ReadTableValue(item, out.first);
            if (key == "Value") ReadTableValue(item, out.second);
        };
        v.ForEachField(field);
    } else if constexpr (std::is_same_v<T, engine::AnimationCurve>) {
        if (v.kind() != Scalar::Kind::Object) Fail("expected object, got " + Describe(v.AsScalar()));
        engine::AnimationCurve curve;
        std::size_t seen = 0;
        auto field = [&](std::string_view key, const TableValue& item) {
            if (key != "keys") return;
            if (++seen > 1) Fail("member \"keys\" given twice");
            if (!item.IsNull()) ReadTableValue(item, curve.keys);
        };
        v.ForEachField(field);
        curve.SortKeys();
        out = std::move(curve);
    } else if constexpr (Record<T>) {
        if (v.kind() != Scalar::Kind::Object) Fail("expected object, got " + Describe(v.AsScalar()));
        const MemberTable<T>& members = MemberTable<T>::Get();
        std::size_t previous = members.Start();
        // A member given twice counts once, by its last value, in the old reader; here it goes there.
        std::array<std::uint64_t, 8> seen{};
        if (members.size() > seen.size() * 64) Fail("too many members for the table reader");
        auto field = [&](std::string_view key, const TableValue& item) {
            const std::size_t group = members.Find(key, previous);
            if (group == MemberTable<T>::kNone) return;
            std::uint64_t& word = seen[group / 64];
            const std::uint64_t bit = std::uint64_t{1} << (group % 64);
            if (word & bit) Fail("member \"" + std::string(key) + "\" given twice");
            word |= bit;
            if (item.IsNull()) return;
            members.Read(group, item, out);
        };
        v.ForEachField(field);
        if constexpr (CheckedRecord<T>) ScJsonCheck(out);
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
