// The render registry's lists: adding and removing in any order leaves exactly the
// enabled members in the order they were enabled, as a plain erase-from-vector would;
// a copied member (a cloned object's renderer) is in no list until it adds itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/render/registry_list.h"

namespace {

struct Member {
  gr::RegistrySlot registrySlot;
};

std::vector<Member*> listed(const gr::RegistryList<Member>& list) {
  std::vector<Member*> out;
  for (Member* m : list) out.push_back(m);
  return out;
}

TEST(RegistryList, KeepsEnableOrderThroughAnyAddsAndRemoves) {
  std::vector<Member> members(40);
  gr::RegistryList<Member> list;
  std::vector<Member*> expected;  // what an erase-from-vector list would hold
  std::mt19937 rng(7);
  for (int op = 0; op < 4000; ++op) {
    Member* m = &members[rng() % members.size()];
    const bool in = std::find(expected.begin(), expected.end(), m) != expected.end();
    if (rng() % 2) {
      list.add(m);  // adding twice keeps the first place
      if (!in) expected.push_back(m);
    } else {
      list.remove(m);  // removing one that is not there does nothing
      expected.erase(std::remove(expected.begin(), expected.end(), m), expected.end());
    }
    ASSERT_EQ(listed(list), expected) << "after operation " << op;
    ASSERT_EQ(list.size(), expected.size());
    ASSERT_EQ(list.empty(), expected.empty());
    if (!expected.empty()) {
      ASSERT_EQ(list.front(), expected.front());
    }
  }
}

TEST(RegistryList, ACopiedMemberIsInNoListUntilItAddsItself) {
  Member original;
  gr::RegistryList<Member> list;
  list.add(&original);
  Member copy = original;
  list.add(&copy);
  EXPECT_EQ(listed(list), (std::vector<Member*>{&original, &copy}));
  list.remove(&original);
  list.remove(&copy);
  EXPECT_TRUE(list.empty());
}

}  // namespace
