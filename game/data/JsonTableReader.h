#pragma once
// Tables read at parser speed: simdjson's parse read straight into the records through the same
// SC_JSON_RECORD member lists and the same value rules as JsonRecordIO.h. Each object is mapped in
// one pass over its fields, through a member table built once per record type.
//
// Only success is taken from this path. On any failure the text is read again by the nlohmann reader,
// so that every error names the same path and reason as before (the first bad member in member order).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/JsonRecordIO.h"
#include "game/data/TableDocument.h"

namespace json_record {
namespace detail {

template <class T>
void ReadTableValue(const TableValue& v, T& out);

// A record's members by JSON name; a name that two members share (a derived record's) reads into both.
template <class T>
class MemberTable {
public:
    using Reader = std::function<void(const TableValue&, T&)>;

    static const MemberTable& Get() {
        static const MemberTable table;
        return table;
    }

    // The members named `key`; `hint` becomes the group after the one found (so the hit is hint - 1),
    // since the next field is mostly the next member.
    const std::vector<Reader>* Find(std::string_view key, std::size_t& hint) const {
        if (hint < groups_.size() && groups_[hint].name == key) return &groups_[hint++].readers;
        for (std::uint16_t at : buckets_[Bucket(key)]) {
            if (groups_[at].name == key) {
                hint = at + 1u;
                return &groups_[at].readers;
            }
        }
        return nullptr;
    }

private:
    struct Group {
        std::string_view name;
        std::vector<Reader> readers;
    };
    static constexpr std::size_t kBuckets = 64;

    static std::size_t Bucket(std::string_view key) {
        if (key.empty()) return 0;
        return (key.size() * 31u + static_cast<unsigned char>(key.front()) * 7u +
                static_cast<unsigned char>(key.back())) %
               kBuckets;
    }

    MemberTable() {
        ScJsonVisitMembers(static_cast<const T*>(nullptr), [&](const char* name, auto member) {
            Reader reader = [member](const TableValue& v, T& out) { ReadTableValue(v, out.*member); };
            for (Group& group : groups_) {
                if (group.name == name) {
                    group.readers.push_back(std::move(reader));
                    return;
                }
            }
            groups_.push_back({name, {}});
            groups_.back().readers.push_back(std::move(reader));
        });
        for (std::size_t at = 0; at < groups_.size(); ++at) {
            buckets_[Bucket(groups_[at].name)].push_back(static_cast<std::uint16_t>(at));
        }
    }

    std::vector<Group> groups_;
    std::array<std::vector<std::uint16_t>, kBuckets> buckets_;
};

// The shapes below follow ReadValue in JsonRecordIO.h case by case; the scalars share its rules.
template <class T>
void ReadTableValue(const TableValue& v, T& out) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = v.ToJson();
    } else if constexpr (kScalarValue<T>) {
        ReadScalarValue(v.AsScalar(), out);
    } else if constexpr (IsOptional<T>::value) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        typename T::value_type value{};
        ReadTableValue(v, value);
        out = std::move(value);
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        using V = typename T::element_type;
        if (v.IsNull()) {
            out = nullptr;
            return;
        }
        T fresh{new V()};
        ReadTableValue(v, *fresh);
        out = std::move(fresh);
    } else if constexpr (IsVector<T>::value) {
        if (v.kind() != Scalar::Kind::Array) Fail("expected array, got " + Describe(v.AsScalar()));
        T result;
        result.reserve(v.ArraySize());
        auto element = [&](const TableValue& item) {
            typename T::value_type value{};
            if (!item.IsNull()) ReadTableValue(item, value);
            result.push_back(std::move(value));
        };
        v.ForEachElement(element);
        out = std::move(result);
    } else if constexpr (IsMap<T>::value) {
        if (v.kind() != Scalar::Kind::Object) Fail("expected object, got " + Describe(v.AsScalar()));
        T result;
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
        std::size_t hint = 0;
        // A member given twice counts once, by its last value, in the old reader; here it goes there.
        std::array<std::uint64_t, 8> seen{};
        auto field = [&](std::string_view key, const TableValue& item) {
            const auto* readers = members.Find(key, hint);
            if (!readers) return;
            const std::size_t group = hint - 1;
            if (group >= seen.size() * 64) Fail("too many members for the table reader");
            std::uint64_t& word = seen[group / 64];
            const std::uint64_t bit = std::uint64_t{1} << (group % 64);
            if (word & bit) Fail("member \"" + std::string(key) + "\" given twice");
            word |= bit;
            if (item.IsNull()) return;
            for (const auto& read : *readers) read(item, out);
        };
        v.ForEachField(field);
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
