// The ad stand-in speaks the player's language: every word of its banner and of both full-screen
// advertisements, the countdown with its seconds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ads/AdStandInTexts.h"
#include "platform/core/App.h"
#include "platform/headless/HeadlessBackend.h"
#include "texts/Language.h"

namespace {

// A set ignores drawing order and counts a text shown twice once, so the banner and a full-screen
// advertisement may share words.
std::set<std::string> Drawn(const HeadlessBackend& backend) {
  std::set<std::string> texts;
  for (const auto* t : backend.renderer.Texts()) texts.insert(t->text);
  return texts;
}

TEST(AdStandInTexts, EveryWordOfTheStandInIsInThePlayersLanguage) {
  struct Case {
    std::int32_t language;
    std::set<std::string> interstitial, video, earned;
  } const cases[] = {
      {Language::english,
       {"Test advertisement", "Advertisement", "Close"},
       {"Test advertisement", "Rewarded video", "Reward in 2 s", "Skip"},
       {"Test advertisement", "Rewarded video", "Reward earned", "Close"}},
      {Language::portuguese,
       {"Anúncio de teste", "Anúncio", "Fechar"},
       {"Anúncio de teste", "Vídeo com prêmio", "Prêmio em 2 s", "Pular"},
       {"Anúncio de teste", "Vídeo com prêmio", "Prêmio ganho", "Fechar"}},
      {Language::spanish,
       {"Anuncio de prueba", "Anuncio", "Cerrar"},
       {"Anuncio de prueba", "Video con premio", "Premio en 2 s", "Saltar"},
       {"Anuncio de prueba", "Video con premio", "Premio ganado", "Cerrar"}},
  };
  // Each language gets its own backend, SDK and app, so no text carries over from the previous
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    HeadlessBackend backend;
    LocalAdsSdk ads({.loadDelay = 0.1f, .rewardSeconds = 2.0f});
    Backend services = backend.Services();
    services.ads = &ads;
    App app(services);
    ads.AttachTo(app.Overlay());
    ads.SetTexts(AdStandInTexts(c.language));
    auto banner = ads.CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
    auto interstitial = ads.CreateInterstitial("i");
    auto video = ads.CreateRewarded("r");
    banner->Load({});
    interstitial->Load({});
    video->Load({});
    // Three steps make 0.3 s, past the 0.1 s load delay, so all three ads can be shown.
    backend.Step(app, 0.1f, 3);
    banner->Show();
    interstitial->Show();
    backend.Step(app, 0.1f);
    // Whole sets are compared, so a leftover word from another language fails just as a missing
    // one does.
    EXPECT_EQ(Drawn(backend), c.interstitial);
    // The interstitial has to go before the video is shown, or its words would join the next set.
    // The banner is never hidden and counts in all three.
    backend.Tap(app, *ads.CloseButton());  // Close
    backend.Step(app, 0.1f, 2);
    video->Show();
    backend.Step(app, 0.1f);
    // One 0.1 s step into the 2 s countdown, the text still reads 2 s.
    EXPECT_EQ(Drawn(backend), c.video);
    // Another 2.5 s takes the video past its 2 s, so the countdown gives way to the earned text
    // and Skip to Close.
    backend.Step(app, 0.1f, 25);
    EXPECT_EQ(Drawn(backend), c.earned);
  }
}

}  // namespace
