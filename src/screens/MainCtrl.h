#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

class AudioCtrl;
class Button;
class GameCtrl;
class HelpCtrl;
class HelpPages;
class LogSink;
class MyAdMob;
class RecallCtrl;
class Node;
class Notice;
class Text;
class UrlOpener;

// The menu controller: moves the player between the five screens (menu, game table, help,
// credit, recall), exactly one of them active, and runs the credit screen. Every switch decides
// the banner (shown everywhere but on the table and the recall, whose ball holder reaches the
// screen's foot) and stops the table's auto play; leaving the table or the credit screen offers
// an interstitial. The credit screen's labels follow the credit, the free-credit wait and the
// video's loading state once a second.
class MainCtrl final : public Behaviour {
 public:
  // The two web pages of the menu, opened with urls; the buy buttons write to log.
  MainCtrl(UrlOpener& urls, LogSink& log, std::string moreGamesUrl, std::string socialUrl);

  // --- Filled in the scene; never assigned by code
  AudioCtrl* audioCtrl = nullptr;
  Node* screenMenu = nullptr;
  Node* screenMainGame = nullptr;
  Node* screenHelp = nullptr;
  Node* screenMoreCredit = nullptr;
  Node* screenRecall = nullptr;
  RecallCtrl* recall = nullptr;  // filled with the kept hands each time the screen opens
  HelpCtrl* help = nullptr;      // the help screen's setting; no operation here reads it
  MyAdMob* admob = nullptr;
  GameCtrl* gameCtrl = nullptr;  // the engine is reached through it
  Text* btFreeText = nullptr;
  Button* btFreeObj = nullptr;
  Text* btVideoText = nullptr;
  Button* btVideoObj = nullptr;
  Text* txtCred = nullptr;
  std::vector<Text*> btBuyText;    // the five buy buttons' labels
  Notice* buyNotice = nullptr;     // tells a buy press that nothing is sold
  Node* objVersion = nullptr;      // the version badge, rocking
  HelpPages* helpPages = nullptr;  // turned back to the first page whenever help opens

  // --- Bound to the buttons (and to the keys, through the same guards)
  void OnClickMainMenu(bool sound);
  void OnClickMainMenuFromGame();  // the table's back button: not while it drops or pays
  void OnClickMainMenuFromCredit();
  void OnClickMoreCredit();
  void OnClickMainGame();
  void OnClickHelp(bool fromMainMenu);    // from the table: not while it drops or pays
  void OnClickHelpNextPage();             // leaves help for where it was opened from
  void OnClickRecall(bool fromMainMenu);  // from the table: only between hands, as help
  void OnClickRecallBack();               // back to where the recall was opened from
  void OnFreeCredits();
  void OnVideoReward();
  void OnBuyCredit(std::int32_t id);  // a log line, no credit
  void OnClickMoreGames();
  void OnClickFacebook();
  void UpdateCreditButtons(bool firstTime);

  // Escape: what the live screen's back button does, with its guards; nothing on the menu.
  void OnClickBack();
  // The program is ending (window closed, a signal): every pending bonus pick is made, then a
  // hand still in its extra phase is ended as CANCEL ends it, so the engine pays and saves what
  // the cards have won.
  void OnQuit();

  // The free-credit wait as the credit screen shows it: 12h00m00s, 1h01m01s, 59m59s, 00m05s.
  static std::string WaitText(std::int64_t seconds);

  void Start() override;
  void Update(float dt) override;
  // One menu controller per scene: nothing copies it.
  std::unique_ptr<Component> Copy() const override { return nullptr; }

 private:
  void Click();
  void Show(Node* screen);
  void StopAuto();

  bool helpFromMainMenu = false;
  bool recallFromMainMenu = false;
  float lastUpdateTime = 0;
  float versionTimer = 0;
  std::int32_t versionMove = 0;  // 0 to 4

  UrlOpener& urls;
  LogSink& log;
  std::string moreGamesUrl;
  std::string socialUrl;
};
