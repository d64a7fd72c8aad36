#include "map.h"
#include "memmanage.h"
#include "strmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Text {
    explicit Text(const char* value) : text(ustr_new_utf8(value)) {}
    ~Text() { ustr_free(text); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator const ustr_t*() const { return text; }
    ustr_t* text;
};

std::vector<std::string> keysInOrder(map_t* map)
{
    std::vector<std::string> keys;
    map_iterator* it = map_begin(map);
    for (; !map_iter_at_end(it); map_iter_next(it))
        keys.emplace_back(static_cast<ustr_t*>(map_iter_key(it))->buffer);
    map_iter_free(it);
    return keys;
}

TEST(ArchiveHash, BucketsFollowTheFormatRule)
{
    struct Case {
        std::string name;
        uint32_t hash;
        int bucket;
    };
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"a", 97, 12},
        {"abc", 6382179, 5},
        {"abcd", 0x61626364, int(0x61626364u % 17)},
        {"abcde", 0x64636261, int(0x64636261u % 17)},
        // A byte of 0x80 and above is sign-extended before it is or-ed in.
        {"\x80", 0xFFFFFF80u, int(0xFFFFFF80u % 17)},
        {"a\xC3", 0xFFFFFFC3u, int(0xFFFFFFC3u % 17)},
        {"\xC3" "a", 0xFFFFC361u, int(0xFFFFC361u % 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(strmap_hash_bytes(c.name.data(), int(c.name.size())), c.hash);
        EXPECT_EQ(int(c.hash % 17), c.bucket);
    }
    struct Known {
        const char* name;
        int bucket;
    };
    for (const Known& k : {Known{"midfile", 8}, Known{"config", 14}, Known{"payload", 13}, Known{"runtime", 15},
                           Known{"en_US-payload", 0}, Known{"es_ES-payload", 6}, Known{"de_DE-payload", 7},
                           Known{"zh_CN-payload", 14}, Known{"it_IT-payload", 15}}) {
        Text name(k.name);
        EXPECT_EQ(int(strmap_hash(name) % 17), k.bucket) << k.name;
    }
}

TEST(StringMap, IteratesBucketsInOrderAndKeysByFirstInsertion)
{
    map_t* map = strmap_new(17);
    int values[4] = {1, 2, 3, 4};
    // Same first four bytes: one bucket.
    Text k1("keys-one"), k2("keys-two"), k3("keys-three"), other("a");
    map_insert(map, k2, &values[0]);
    map_insert(map, other, &values[3]);
    map_insert(map, k1, &values[1]);
    map_insert(map, k3, &values[2]);
    EXPECT_EQ(map_count(map), 4);
    const int keysBucket = int(strmap_hash(k1) % 17);
    std::vector<std::string> expected = {"keys-two", "keys-one", "keys-three"};
    if (12 < keysBucket)
        expected.insert(expected.begin(), "a");
    else
        expected.push_back("a");
    EXPECT_EQ(keysInOrder(map), expected);

    // Inserting an equal key replaces the value in place.
    int replacement = 9;
    Text again("keys-one");
    map_insert(map, again, &replacement);
    EXPECT_EQ(map_count(map), 4);
    EXPECT_EQ(keysInOrder(map), expected);
    EXPECT_EQ(map_value(map, k1), &replacement);
    map_free(map);
}

TEST(StringMap, CopiesKeysSoCallersMayChangeTheirs)
{
    map_t* map = strmap_new(17);
    int value = 1;
    ustr_t* key = ustr_new_utf8("config");
    map_insert(map, key, &value);
    ustr_set_utf8(key, "changed");
    Text config("config");
    EXPECT_TRUE(map_contains(map, config));
    EXPECT_FALSE(map_contains(map, key));
    ustr_free(key);
    EXPECT_EQ(map_value(map, config), &value);
    map_free(map);
}

TEST(StringMap, RemoveAndRemoveAtKeepTheRestReachable)
{
    map_t* map = strmap_new(17);
    int value = 0;
    std::vector<std::string> names = {"alpha-1", "alpha-2", "alpha-3", "b", "c"};
    std::vector<ustr_t*> keys;
    for (const std::string& name : names) {
        keys.push_back(ustr_new_utf8(name.c_str()));
        map_insert(map, keys.back(), &value);
    }
    map_remove(map, keys[1]);
    EXPECT_EQ(map_count(map), 4);
    EXPECT_FALSE(map_contains(map, keys[1]));
    EXPECT_TRUE(map_contains(map, keys[0]));
    EXPECT_TRUE(map_contains(map, keys[2]));

    map_iterator* it = map_find(map, keys[0]);
    ASSERT_FALSE(map_iter_at_end(it));
    map_remove_at(map, it);
    ASSERT_FALSE(map_iter_at_end(it));
    EXPECT_STREQ(static_cast<ustr_t*>(map_iter_key(it))->buffer, "alpha-3");
    map_iter_free(it);
    EXPECT_EQ(map_count(map), 3);

    map_t* copy = map_copy(map);
    EXPECT_EQ(keysInOrder(copy), keysInOrder(map));
    map_free(copy);

    map_clear(map);
    EXPECT_EQ(map_count(map), 0);
    map_iterator* begin = map_begin(map);
    map_iterator* end = map_end(map);
    EXPECT_TRUE(map_iter_equal(begin, end));
    map_iter_free(begin);
    map_iter_free(end);
    for (ustr_t* key : keys)
        ustr_free(key);
    map_free(map);
}

TEST(StringMap, ManyKeysOfOneBucketStayFindable)
{
    map_t* map = strmap_new(17);
    std::vector<ustr_t*> keys;
    std::vector<int> values(5000);
    for (int i = 0; i < 5000; ++i) {
        values[i] = i;
        keys.push_back(ustr_new_utf8(("file" + std::to_string(i)).c_str()));
        map_insert(map, keys.back(), &values[i]);
    }
    for (int i = 0; i < 5000; i += 2)
        map_remove(map, keys[i]);
    EXPECT_EQ(map_count(map), 2500);
    for (int i = 0; i < 5000; ++i) {
        void* found = map_value(map, keys[i]);
        if (i % 2)
            ASSERT_EQ(found, &values[i]) << i;
        else
            ASSERT_EQ(found, nullptr) << i;
    }
    // Order is still that of first insertion within the shared bucket.
    std::vector<std::string> order = keysInOrder(map);
    ASSERT_EQ(order.size(), 2500u);
    EXPECT_EQ(order.front(), "file1");
    EXPECT_EQ(order.back(), "file4999");
    for (ustr_t* key : keys)
        ustr_free(key);
    map_free(map);
}

// Appending keys in a row and leaving the search for equal keys to the
// map's first use must end exactly where inserting them one by one does,
// whichever use comes first.
TEST(StringMap, AppendedKeysSettleAsInsertedOnesOnFirstUse)
{
    using Use = std::function<void(map_t*)>;
    struct Case {
        const char* name;
        Use firstUse;
    };
    const std::vector<Case> cases = {
        {"lookup", [](map_t* m) { Text k("keys-one"); map_value(m, k); }},
        {"count", [](map_t* m) { map_count(m); }},
        {"iteration", [](map_t* m) { map_iter_free(map_begin(m)); }},
        {"walk", [](map_t* m) { map_first(m); }},
        {"insert", [](map_t* m) { static int v; Text k("zz"); map_insert(m, k, &v); }},
        {"remove", [](map_t* m) { Text k("absent"); map_remove(m, k); }},
    };
    // Several keys of one bucket and repeats of earlier ones, the first
    // repeated twice, and enough keys that the index must grow.
    std::vector<std::string> sequence = {"keys-two", "a", "keys-one", "keys-two", "keys-three", "a", "keys-two"};
    for (int i = 0; i < 100; ++i)
        sequence.push_back("file" + std::to_string(i % 60));
    std::vector<int> values(sequence.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map_t* inserted = strmap_new(17);
        map_t* appended = strmap_new(17);
        std::vector<void*> replaced;
        map_set_replaced(appended, [](void* user, void* value) {
            static_cast<std::vector<void*>*>(user)->push_back(value);
        }, &replaced);
        std::vector<void*> expectReplaced;
        for (size_t i = 0; i < sequence.size(); ++i) {
            Text key(sequence[i].c_str());
            void* previous = nullptr;
            ASSERT_NE(map_exchange(inserted, key, &values[i], &previous), nullptr);
            if (previous)
                expectReplaced.push_back(previous);
            ASSERT_NE(map_append(appended, key, strmap_hash(key), strmap_lookup_hash_bytes(key.text->buffer,
                                 ustr_length(key)), &values[i]), nullptr);
        }
        c.firstUse(inserted);
        c.firstUse(appended);
        EXPECT_EQ(map_count(appended), map_count(inserted));
        EXPECT_EQ(keysInOrder(appended), keysInOrder(inserted));
        for (const std::string& name : sequence) {
            Text key(name.c_str());
            EXPECT_EQ(map_value(appended, key), map_value(inserted, key)) << name;
        }
        std::sort(replaced.begin(), replaced.end());
        std::sort(expectReplaced.begin(), expectReplaced.end());
        EXPECT_EQ(replaced, expectReplaced);
        map_free(inserted);
        map_free(appended);
    }
}

TEST(PointerMap, WithoutDescriptorKeysAreAddresses)
{
    map_t* map = map_new(5, nullptr);
    int a = 1, b = 2;
    map_insert(map, &a, &b);
    EXPECT_EQ(map_value(map, &a), &b);
    EXPECT_FALSE(map_contains(map, &b));
    map_node* node = map_lookup(map, &a);
    map_iterator* it = map_iter_at(map, node);
    EXPECT_EQ(map_iter_value(it), &b);
    map_iterator* copy = map_iter_copy(it);
    EXPECT_TRUE(map_iter_equal(it, copy));
    EXPECT_FALSE(map_iter_next(copy));
    EXPECT_TRUE(map_iter_at_end(copy));
    EXPECT_EQ(map_iter_key(copy), nullptr);
    map_iter_free(it);
    map_iter_free(copy);
    map_free(map);
}

TEST(StringMap, ReleasesEveryBlockItTook)
{
    const int blocks = mem_blocks_in_use();
    map_t* map = strmap_new(17);
    int value = 0;
    for (int i = 0; i < 100; ++i) {
        Text key(("k" + std::to_string(i)).c_str());
        map_insert(map, key, &value);
    }
    map_free(map);
    EXPECT_EQ(mem_blocks_in_use(), blocks);
}

} // namespace
