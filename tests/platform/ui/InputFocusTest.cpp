/*
 * Gives the shared application the input focus, takes it away, and checks that the focus flag
 * follows while the life-cycle state stays put.
 */
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

using namespace yarvo::platform::ui;

TEST(InputFocus, TheFocusIsToldApartFromTheLifeCycle) {
  Application* app = Application::shared();
  ASSERT_NE(app, nullptr);
  const ApplicationState before = app->applicationState();
  app->windowFocusChanged(true);
  EXPECT_TRUE(app->hasInputFocus());
  app->windowFocusChanged(false);
  EXPECT_FALSE(app->hasInputFocus());
  EXPECT_EQ(app->applicationState(), before) << "the focus suspends nothing";
}
