// The table's credit readout at the int32 limits: every figure and the sign read whole, inside
// the readout's box (ten figures at the readout's size overran it and lost their ends).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "AppFixture.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"

namespace {

using app_test::AppFixture;

TEST(TableReadout, TenFigureCreditsReadWholeInsideTheirBox) {
  int fullSize = 0;
  for (const std::int32_t value : {10000, INT32_MAX, INT32_MIN, -123456}) {
    SCOPED_TRACE(value);
    MemoryPrefs saved;
    saved.Write({{"PCREDIT", value}, {"PJACKPOT1", 40'000'000}, {"PLASTDAILY", 0}});
    AppFixture f(3, {}, &saved);
    f.main->OnClickMainGame();
    f.Step(2);
    const Text* credit = f.game->displayHolder->Child(0)->GetComponent<Text>();
    EXPECT_EQ(f.TableCredit(), std::to_string(value));
    const float width =
        f.backend.text.Measure(credit->text, static_cast<float>(credit->fontSize), credit->bold).x;
    EXPECT_LE(width, credit->Owner()->size.x) << "at font size " << credit->fontSize;
    if (value == 10000) {
      fullSize = credit->fontSize;
    } else {
      EXPECT_LT(credit->fontSize, fullSize) << "smaller, not cut";
    }
  }
}

}  // namespace
