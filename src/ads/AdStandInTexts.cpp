/*
 * Builds one set of ad labels by passing each through TextLang::TranslateText with the same
 * language id; a literal holds English, Portuguese and Spanish in that order, split by bars, so
 * new labels must too.
 */
#include "ads/AdStandInTexts.h"

#include "texts/TextLang.h"

LocalAdsTexts AdStandInTexts(std::int32_t language) {
  const auto t = [language](const char* three) { return TextLang::TranslateText(three, language); };
  LocalAdsTexts texts;
  texts.banner = t("Test advertisement|Anúncio de teste|Anuncio de prueba");
  texts.interstitial = t("Advertisement|Anúncio|Anuncio");
  texts.rewarded = t("Rewarded video|Vídeo com prêmio|Video con premio");
  texts.close = t("Close|Fechar|Cerrar");
  texts.skip = t("Skip|Pular|Saltar");
  texts.rewardIn = t("Reward in # s|Prêmio em # s|Premio en # s");
  texts.rewardEarned = t("Reward earned|Prêmio ganho|Premio ganado");
  return texts;
}
