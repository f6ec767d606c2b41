// Timer and Scoring as scenes see them: fields set from scene data, operations called
// by name.
#include <gtest/gtest.h>

#include "platform/core/reflection.h"
#include "vocabulary_fixture.h"

namespace game {
namespace {

using test::VocabularyTest;

class VocabularyReflection : public VocabularyTest {};

TEST_F(VocabularyReflection, ScenesSetTheGoldGemPrizeAndCallOperationsByName) {
  // The third argument starts with a comma because it is spliced in after objects already in the
  // scene's list.
  test::LevelPeers level =
      openScene(3, R"(, {"name": "Rich Scorer", "components": [{"type": "Scoring", "goldGemPrize": 2500}]})");
  ASSERT_NE(level.scoring, nullptr);
  Scoring* rich = engine().find("Rich Scorer")->getComponent<Scoring>();
  EXPECT_EQ(rich->goldGemPrize, 2500);
  // The scene holds two scorers, so this shows that setting the field on one leaves the other at
  // its default.
  EXPECT_EQ(level.scoring->goldGemPrize, 1000);  // the value a new scorer starts with

  EXPECT_TRUE(level.timer->callMethod("StartTimer"));
  EXPECT_TRUE(level.timer->isCounting());
  EXPECT_TRUE(level.timer->callMethod("EndTimer"));
  EXPECT_FALSE(level.timer->isCounting());

  EXPECT_TRUE(rich->callMethod("ResetScores"));
  // AddPrize takes an argument, so it goes through its MethodInfo; the null check must stop the
  // test before the dereference below.
  const gr::MethodInfo* addPrize = rich->type()->method("AddPrize");
  ASSERT_NE(addPrize, nullptr);
  addPrize->call(*rich, gr::MethodArg(std::string("purpleGemPrize")));
  EXPECT_EQ(rich->currentScore, 10);
}

TEST_F(VocabularyReflection, ScenesCannotSetTheTimersStartTimeOrItsMedalTables) {
  // Each entry is a raw JSON member, quotes included; the empty list shows that even a value
  // without elements is refused.
  for (const char* field : {R"("currentTime": 3)", R"("goldTimes": [1, 2])", R"("silverTimes": [])"}) {
    SCOPED_TRACE(field);
    // Every pass overwrites the same scene file, so each load meets just one forbidden field.
    test::writeText(
        std::filesystem::path(engine().contentDir()) / "scenes/levels/Donut.json",
        std::string(R"({"objects": [{"name": "Clock", "components": [{"type": "Timer", )") + field + "}]}]}");
    const gr::Result r = engine().scenes().loadScene("Donut");
    ASSERT_FALSE(r);
    // Cuts out the text between the first two quotes: for currentTime the closing quote is at
    // index 12, giving 11 characters from index 1.
    const std::string name = std::string(field).substr(1, std::string(field).find('"', 1) - 1);
    EXPECT_NE(r.message().find(name), std::string::npos) << r.message();
    EXPECT_NE(r.message().find("Donut.json"), std::string::npos) << r.message();
  }
}

}  // namespace
}  // namespace game
