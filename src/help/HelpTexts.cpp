/*
 * Composes the words of the help screen, each translated text as one string with its English,
 * Portuguese and Spanish parts in that order and '|' between them. Many of the figures are read
 * from SlotConf at the time of the call, so prices, ball counts and prizes follow the engine's
 * tables; some examples are typed out and have to be kept true by hand. HelpScene asks by page id:
 * Title names every page, Body gives the long texts, and the prize, key and return pages are put
 * together from the captions, notes and tables further down. Nothing here keeps state between
 * calls.
 */
#include "help/HelpTexts.h"

#include <cstdio>

#include "engine/SlotConf.h"

namespace {

// Takes an unsigned value, so a signed one has to be known as not negative before it is cast and
// passed in.
std::string N(std::uint32_t value) {
  return std::to_string(value);
}

// The price a near-win adds per unit of bet, lowest to highest over the twelve extra balls.
std::string PriceRange(std::size_t prizeId, const char* to) {
  // The whole row is scanned, so the prices need not stand in rising order for the range to be
  // right.
  const auto& row = SlotConf::extraPrice[prizeId];
  float low = row[0], high = row[0];
  for (float v : row) {
    if (v < low) low = v;
    if (v > high) high = v;
  }
  // The casts cut off a fraction: a price of 2.5 would read as 2, so the text is exact only while
  // the table's lowest and highest prices are whole numbers.
  return N(static_cast<std::uint32_t>(low)) + to + N(static_cast<std::uint32_t>(high));
}

// The jackpot counter in the units of its readout and of the credit: the readout shows the
// counter in 1/10000 with two decimals, a win pays the counter over 2500 in credits.
constexpr std::uint32_t counterPerShown = 10000;
constexpr std::uint32_t counterPerCredit = 2500;

// A fresh jackpot as the readout shows it: "4,000.00", or "4,000,00" with a decimal comma.
std::string FreshJackpot(const char* decimalMark) {
  // A counter of 40,000,000 gives whole = 4000, written as 4, a comma, 000, the decimal mark and
  // 00. The decimals are fixed text and the division drops a remainder, so the figure is exact
  // only while JackpotMin is a multiple of 10000.
  const std::uint32_t whole = SlotConf::JackpotMin / counterPerShown;
  // Room to spare: the largest 32-bit counter over 10000 is 429496, which takes ten characters
  // with a decimal mark of one character.
  char text[32];
  if (whole >= 1000)
    std::snprintf(text, sizeof text, "%u,%03u%s00", whole / 1000, whole % 1000, decimalMark);
  else
    std::snprintf(text, sizeof text, "%u%s00", whole, decimalMark);
  return text;
}

// The joining word brings its own spaces, so " and " gives "a, b, c and d". The prizes are listed
// in the table's order, without sorting, and a fifth entry would not appear.
std::string Doors(const char* and_) {
  const auto& p = SlotConf::bonusPrizeList;
  return N(p[0]) + ", " + N(p[1]) + ", " + N(p[2]) + and_ + N(p[3]);
}

// clang-format off
constexpr std::array<const char*, HelpTexts::pageCount> titles = {
    "CARDS AND BET|CARTELAS E APOSTA|CARTONES Y APUESTA",
    "PRIZES|PRÊMIOS|PREMIOS",
    "EXTRA BALLS|BOLAS EXTRAS|BOLAS EXTRA",
    "BONUS GAME|JOGO BÔNUS|JUEGO DE BONO",
    "JACKPOT|ACUMULADO|POZO",
    "BUTTONS AND KEYS|BOTÕES E TECLAS|BOTONES Y TECLAS",
    "AUTO PLAY|JOGO AUTOMÁTICO|JUEGO AUTOMÁTICO",
    "RETURN TO PLAYER|RETORNO AO JOGADOR|RETORNO AL JUGADOR",
};
// clang-format on

}  // namespace

std::string HelpTexts::Percent(double percent) {
  char text[32];
  // One decimal, rounded by the format: 91.26 becomes "91.3", and the result is "91.3 %|91,3
  // %|91,3 %".
  std::snprintf(text, sizeof text, "%.1f", percent);
  std::string comma = text;
  // The English part is built from the untouched buffer, so the comma goes only into the copy used
  // for the other two languages.
  for (char& c : comma)
    if (c == '.') c = ',';
  return std::string(text) + " %|" + comma + " %|" + comma + " %";
}

std::string HelpTexts::Title(int page) {
  // An id outside the pages gives an empty title and does not read past the array.
  return page >= 0 && page < pageCount ? titles[static_cast<std::size_t>(page)] : "";
}

// Returns the long text of a page, its paragraphs parted by blank lines. Each text must hold
// exactly two '|' characters, one before each later language, so a value joined into it must not
// contain that character. keyHints changes only the bonus page.
std::string HelpTexts::Body(int page, bool keyHints) {
  // The figures are turned into text once and then joined into all three languages, so the
  // translations cannot disagree on them.
  const std::string bet = N(SlotConf::BetMax);
  const std::string main = N(SlotConf::MainBalls);
  const std::string extra = N(SlotConf::ExtraBallsMax);
  // Entry 0 of the prize table is the full card, the same order that PrizeCaption uses for its
  // names.
  const std::string full = N(SlotConf::prizeTable[0]);
  const std::string jackBalls = N(SlotConf::JackpotBalls);
  const std::string perShown = N(counterPerShown / counterPerCredit);
  // With a JackpotMin of 40,000,000 this is 16,000 credits, which agrees with 4,000.00 shown at 4
  // credits for each 1.00.
  const std::string freshPays = N(SlotConf::JackpotMin / counterPerCredit);
  // The ids are positions in titles, and HelpScene's switch uses the same ones. Moving a page
  // means changing the titles, this switch and that one together.
  switch (page) {
    // The sample cost, 6 × 2 = 12, is typed out, as are the fifteen numbers and the range 1 to 90.
    // The sample fits only while BetMax is at least 2.
    case 0:
      return "Open one to six cards with OPEN CARDS and set a bet of 1 to " + bet +
             " credits per card with BET. A hand costs the open cards times the bet: six cards "
             "at bet 2 cost 12 credits.\n\nA card holds fifteen numbers from 1 to 90 in three "
             "rows of five. PLAY draws " +
             main +
             " balls; they roll down the tracks and every "
             "number drawn is marked on the cards. TURBO plays the hand at full speed.\n\n"
             "Between hands, CARD NUMBERS deals new numbers to the cards. What a hand wins is "
             "counted into the credit at its end."
             "|Abra de uma a seis cartelas com ABRIR CARTELAS e aposte de 1 a " +
             bet +
             " créditos por cartela com APOSTA. Uma jogada custa as cartelas abertas vezes a "
             "aposta: seis cartelas com aposta 2 custam 12 créditos.\n\nCada cartela tem quinze "
             "números de 1 a 90 em três linhas de cinco. JOGAR sorteia " +
             main +
             " bolas; elas "
             "descem pelas calhas e cada número sorteado é marcado nas cartelas. TURBO joga a "
             "rodada na velocidade máxima.\n\nEntre as jogadas, MUDAR NÚMEROS troca os números "
             "das cartelas. O que a jogada ganha é somado ao crédito no final."
             "|Abra de uno a seis cartones con ABRIR CARTON y apueste de 1 a " +
             bet +
             " créditos por cartón con APUESTA. Una jugada cuesta los cartones abiertos por la "
             "apuesta: seis cartones con apuesta 2 cuestan 12 créditos.\n\nCada cartón tiene "
             "quince números del 1 al 90 en tres filas de cinco. JUGAR saca " +
             main +
             " bolas; "
             "bajan por los carriles y cada número que sale se marca en los cartones. TURBO "
             "juega la mano a toda velocidad.\n\nEntre jugadas, CAMBIAR NÚMEROS reparte números "
             "nuevos. Lo que gana la jugada se suma al crédito al final.";
    // The braces are needed: without them the later case labels would jump past the initialised
    // strings, which does not compile.
    case 2: {
      // The joining word is the only thing that differs by language here. Portuguese and Spanish
      // share " a ", so the full card and border ranges are built once for both.
      const std::string bingoEn = PriceRange(0, " to "), borderEn = PriceRange(1, " to ");
      // PriceRange gives just the lowest and the highest price, so joining them with "or" is true
      // only while the two rows entry holds no price in between.
      const std::string twoEn = PriceRange(2, " or ");
      const std::string bingoPt = PriceRange(0, " a "), borderPt = PriceRange(1, " a ");
      const std::string twoPt = PriceRange(2, " ou "), twoEs = PriceRange(2, " o ");
      // One less than the full number of balls: with 45 at most, the text names ball 44.
      const std::string last = N(SlotConf::BallsMax - 1);
      return "When the " + main +
             " balls are out and an open card is one number short of a "
             "full card, a border or two rows, extra balls are offered one at a time, up to " +
             extra +
             " more. BUY EXTRA buys the next one; CANCEL ends the hand and collects what "
             "the cards have won.\n\nThe price shows on the big display and changes with every "
             "ball: each near-win on the open cards adds to it, times the bet: " +
             bingoEn + " for a full card, " + borderEn + " for a border, " + twoEn +
             " for two rows, "
             "rising as more balls are out. A near-win drops out of the price once it is "
             "completed; single rows and corners add nothing.\n\nWhat the cards have already "
             "won counts toward the price. From ball " +
             last +
             " on, the offer goes on only "
             "while a card is one short of a full card. While a card is one short of a full "
             "card, the extra ball comes covered: press SCRATCH until the cover is gone."
             "|Quando as " +
             main +
             " bolas saíram e uma cartela aberta está a um número da "
             "cartela cheia, da borda ou de duas linhas, são oferecidas bolas extras, uma de "
             "cada vez, até " +
             extra +
             ". BOLA EXTRA compra a próxima; CANCELAR encerra a "
             "jogada e recebe o que as cartelas ganharam.\n\nO preço aparece no visor grande e "
             "muda a cada bola: cada quase-prêmio das cartelas abertas soma ao preço, vezes a "
             "aposta: " +
             bingoPt + " pela cartela cheia, " + borderPt + " pela borda, " + twoPt +
             " por duas linhas, subindo conforme saem mais bolas. Um quase-prêmio "
             "completado sai do preço; linhas e cantos não somam nada.\n\nO que as cartelas já "
             "ganharam conta para pagar o preço. A partir da bola " +
             last +
             ", a oferta só "
             "continua enquanto uma cartela estiver a um número da cartela cheia. Enquanto "
             "isso, a bola extra vem coberta: aperte FILAR até a cobertura sumir."
             "|Cuando han salido las " +
             main +
             " bolas y un cartón abierto está a un número "
             "del cartón lleno, del borde o de dos líneas, se ofrecen bolas extra, una a una, "
             "hasta " +
             extra +
             ". EXTRA compra la siguiente; CANCELAR termina la jugada y cobra "
             "lo que ganaron los cartones.\n\nEl precio aparece en el visor grande y cambia con "
             "cada bola: cada casi-premio de los cartones abiertos suma al precio, por la "
             "apuesta: " +
             bingoPt + " por el cartón lleno, " + borderPt + " por el borde, " + twoEs +
             " por dos líneas, y sube a medida que salen más bolas. Un casi-premio "
             "completado sale del precio; las líneas y las esquinas no suman nada.\n\nLo que ya "
             "ganaron los cartones cuenta para pagar el precio. Desde la bola " +
             last +
             ", la "
             "oferta sigue solo mientras un cartón esté a un número del cartón lleno. Mientras "
             "tanto, la bola extra sale cubierta: pulse ARANÃR hasta quitar la cubierta.";
    }
    // The sentence on opening a door is picked first, one for each language, and then set into the
    // shared text below. A change to the wording for keys has to be made beside its touch
    // counterpart in all three.
    case 3: {
      // How a door is opened: a tap on a touch screen without keys, else a click or a key.
      const char* open[] = {
          keyHints ? "Open one, with a click or the keys 1 to 4, and its prize is added to the "
                     "card."
                   : "Tap a door to open it, and its prize is added to the card.",
          keyHints ? "Abra uma, com um clique ou as teclas 1 a 4, e o prêmio dela é somado à "
                     "cartela."
                   : "Toque em uma porta para abri-la, e o prêmio dela é somado à cartela.",
          keyHints ? "Abra una, con un clic o las teclas 1 a 4, y su premio se suma al cartón."
                   : "Toque una puerta para abrirla, y su premio se suma al cartón.",
      };
      // Doors is called once for each language because the word before the last prize differs,
      // while the four prizes come from the same list.
      return "Completing the border of a card opens the bonus game. Four doors hide " +
             Doors(" and ") + " times the bet, in an order drawn when you pick. " + open[0] +
             "\n\nEvery card "
             "that completes its border gets one pick, one card after the other, and the hand "
             "goes on when the picks are made. A card picks only once per hand. The bonus is "
             "paid with the hand. A hand left unfinished, when the game is closed or goes to "
             "the background, is settled at once: its doors are picked and an extra-ball offer "
             "ends as CANCEL ends it, so that what the cards won is kept."
             "|Completar a borda de uma cartela abre o jogo bônus. Quatro portas escondem " +
             Doors(" e ") + " vezes a aposta, numa ordem sorteada na hora da escolha. " + open[1] +
             "\n\nCada "
             "cartela que completa a borda ganha uma escolha, uma cartela depois da outra, e a "
             "jogada continua depois das escolhas. Uma cartela escolhe só uma vez por jogada. O "
             "bônus é pago com a jogada. Uma jogada deixada pela metade, quando o jogo é fechado "
             "ou vai para o fundo, é encerrada na hora: as portas são escolhidas e a oferta de "
             "bola extra termina como CANCELAR a termina, e o que as cartelas ganharam fica "
             "guardado."
             "|Completar el borde de un cartón abre el juego de bono. Cuatro puertas esconden " +
             Doors(" y ") + " veces la apuesta, en un orden sorteado al elegir. " + open[2] +
             "\n\nCada cartón que "
             "completa su borde tiene una elección, un cartón tras otro, y la jugada sigue "
             "después. Un cartón elige una sola vez por jugada. El bono se paga con la jugada. "
             "Una jugada sin terminar, cuando el juego se cierra o pasa a segundo plano, se "
             "cierra en el acto: sus puertas se eligen y la oferta de bola extra termina como "
             "la termina CANCELAR, y lo que ganaron los cartones queda guardado.";
    }
    // Both the fresh jackpot as shown and what it pays come from JackpotMin, so they move together
    // when it changes. The rule about the first four cards is plain text and has to be kept in
    // step with the engine by hand.
    case 4:
      return "The jackpot grows with every hand played and shows at the top of the table, in "
             "its own unit: each 1.00 shown pays " +
             perShown + " credits, so a fresh jackpot, " + FreshJackpot(".") + ", pays " +
             freshPays +
             " credits. It "
             "falls when one of the first four cards, the two top rows of cards, completes a "
             "full card within the first " +
             jackBalls +
             " balls. That card wins the jackpot on "
             "top of its full card's own " +
             full +
             " times the bet, and the jackpot starts "
             "again from its lowest value.\n\nOnly open cards can win it: with fewer than four "
             "cards open, fewer cards have the chance. The jackpot is kept between games."
             "|O acumulado cresce a cada jogada e aparece no alto da mesa, na sua própria "
             "unidade: cada 1,00 mostrado paga " +
             perShown + " créditos, e um acumulado novo, " + FreshJackpot(",") + ", paga " +
             freshPays +
             " créditos. Ele sai quando uma "
             "das quatro primeiras cartelas, as duas fileiras de cima, completa a cartela cheia "
             "dentro das " +
             jackBalls +
             " primeiras bolas. Essa cartela ganha o acumulado além "
             "dos " +
             full +
             " vezes a aposta da própria cartela cheia, e o acumulado recomeça "
             "do valor mínimo.\n\nSó cartelas abertas podem ganhá-lo: com menos de quatro "
             "cartelas abertas, menos cartelas concorrem. O acumulado é guardado entre as "
             "partidas."
             "|El pozo crece con cada jugada y se ve arriba en la mesa, en su propia unidad: "
             "cada 1,00 que se ve paga " +
             perShown + " créditos, así que un pozo nuevo, " + FreshJackpot(",") + ", paga " +
             freshPays +
             " créditos. Sale cuando uno de los "
             "cuatro primeros cartones, las dos filas de arriba, completa el cartón lleno "
             "dentro de las " +
             jackBalls +
             " primeras bolas. Ese cartón gana el pozo además de "
             "los " +
             full +
             " por la apuesta de su cartón lleno, y el pozo vuelve a empezar "
             "desde su valor mínimo.\n\nSolo los cartones abiertos pueden ganarlo: con menos de "
             "cuatro cartones abiertos, compiten menos cartones. El pozo se guarda entre "
             "partidas.";
    // The text takes its bounds from MainBalls and BallsMax, while HelpCtrl has 33 and 45 as
    // constants of its own. If either pair changes, the other has to follow, or the page describes
    // values the buttons cannot reach.
    case 6:
      return "AUTO plays hand after hand by itself. It stops when you press AUTO again, PLAY or "
             "the extra button, when you leave the table or when an advertisement is shown; "
             "with too little credit it waits. It never scratches an extra ball nor picks a "
             "bonus door: there it waits for you, and the word under AUTO blinks. Press SCRATCH "
             "until the ball rolls, then AUTO to play on; pick a door and it goes on by "
             "itself.\n\nIn the extra-ball offer auto play buys extra "
             "balls while fewer balls are out than the value set here, then collects. " +
             main + " buys none, each step up allows one more, " + N(SlotConf::BallsMax) +
             " buys all of "
             "them. The value starts at " +
             main +
             " each time the game starts."
             "|AUTO joga uma rodada após a outra sozinho. Ele para quando você aperta AUTO de "
             "novo, JOGAR ou o botão extra, quando sai da mesa ou quando aparece um anúncio; "
             "com crédito de menos, ele espera. Ele nunca raspa uma bola extra nem escolhe uma "
             "porta do bônus: ali ele espera por você, e a palavra sob AUTO pisca. Aperte FILAR "
             "até a bola rolar e depois AUTO para seguir; escolha uma porta e ele segue "
             "sozinho.\n\nNa oferta de bolas extras o automático "
             "compra bolas extras enquanto saíram menos bolas que o valor ajustado aqui, e depois "
             "recebe. " +
             main + " não compra nenhuma, cada passo acima permite mais uma, " +
             N(SlotConf::BallsMax) + " compra todas. O valor volta a " + main +
             " cada vez que o jogo começa."
             "|AUTO juega una mano tras otra por sí solo. Se detiene al pulsar AUTO otra vez, "
             "JUGAR o el botón extra, al salir de la mesa o cuando aparece un anuncio; con poco "
             "crédito, espera. Nunca raspa una bola extra ni elige una puerta del bono: ahí le "
             "espera a usted, y la palabra bajo AUTO parpadea. Pulse ARANÃR hasta que ruede la "
             "bola y luego AUTO para seguir; elija una puerta y sigue solo.\n\nEn la oferta de "
             "bolas extra el automático compra bolas extra "
             "mientras hayan salido menos bolas que el valor fijado aquí, y luego cobra. " +
             main + " no compra ninguna, cada paso arriba permite una más, " +
             N(SlotConf::BallsMax) + " las compra todas. El valor vuelve a " + main +
             " cada vez que empieza el juego.";
    // The prize, key and return pages come here too: HelpScene lays them out from the captions,
    // tables and notes below and does not ask for a body.
    default:
      return "";
  }
}

std::string HelpTexts::PrizeCaption(int pattern) {
  // The pattern pictures in prize id order; the border's reward is the bonus game.
  static constexpr std::array<const char*, 5> names = {
      "FULL CARD|CARTELA CHEIA|CARTÓN LLENO", "BORDER|BORDA|BORDE",
      "TWO ROWS|DUAS LINHAS|DOS LÍNEAS", "ONE ROW|UMA LINHA|UNA LÍNEA",
      "FOUR CORNERS|QUATRO CANTOS|CUATRO ESQUINAS"};
  // Checked before either array is read, since the same index is used for the names and for
  // prizeTable.
  if (pattern < 0 || pattern >= static_cast<int>(names.size())) return "";
  const std::string name = names[static_cast<std::size_t>(pattern)];
  const std::uint32_t pays = SlotConf::prizeTable[static_cast<std::size_t>(pattern)];
  std::array<std::string, 3> parts;
  std::size_t start = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    // For "BORDER|BORDA|BORDE" the bars are found at 6 and 12, so the parts start at 0, 7 and 13.
    // The last search finds none, and substr then takes the rest of the name. Each name needs both
    // bars: after a failed search start wraps to 0, and the next part would begin at the front
    // again.
    const std::size_t bar = name.find('|', start);
    parts[k] = name.substr(start, bar - start);
    start = bar + 1;
  }
  // A zero in the prize table means the pattern pays no credits and opens the bonus game, so the
  // caption names the game in place of an amount. Another prize set to zero would get the same
  // words.
  if (pays == 0)
    return parts[0] + "\nBONUS GAME|" + parts[1] + "\nJOGO BÔNUS|" + parts[2] + "\nJUEGO DE BONO";
  const std::string n = N(pays);
  // The prize goes on a second line inside each language's part: a table value of 3 for one row
  // would give "ONE ROW", a line break and "3 × BET", followed by the other two languages.
  return parts[0] + "\n" + n + " × BET|" + parts[1] + "\n" + n + " × APOSTA|" + parts[2] + "\n" +
         n + " × APUESTA";
}

// Explains why a finished pattern may add nothing. Only the full card's amount is read from the
// table; which pattern covers which is written out in words, so a change to that rule needs a
// change here.
std::string HelpTexts::PrizeNote() {
  const std::string full = N(SlotConf::prizeTable[0]);
  return "Each card pays its own patterns, times the bet per card. A pattern that lies inside a "
         "bigger complete one does not pay again: a full card pays its " +
         full +
         " × bet alone, "
         "a border opens the bonus game instead of paying its rows and corners."
         "|Cada cartela paga os seus padrões, vezes a aposta por cartela. Um padrão dentro de "
         "outro maior já completo não paga de novo: a cartela cheia paga só os seus " +
         full +
         " × aposta, a borda abre o jogo bônus em vez de pagar as suas linhas e cantos."
         "|Cada cartón paga sus figuras, por la apuesta por cartón. Una figura dentro de otra "
         "mayor ya completa no paga otra vez: el cartón lleno paga solo sus " +
         full +
         " × apuesta, el borde abre el juego de bono en lugar de pagar sus líneas y esquinas.";
}

// clang-format off
const std::array<HelpTexts::KeyRow, 8> HelpTexts::tableKeys = {{
    {"SPACE", "PLAY · CANCEL · PAUSE · DROP|JOGAR · CANCELAR · PAUSA · BOLA|JUGAR · CANCELAR · PAUSA · BOLA"},
    {"ENTER", "TURBO · BUY EXTRA · SCRATCH|TURBO · BOLA EXTRA · FILAR|TURBO · EXTRA · ARANÃR"},
    {"B", "BET|APOSTA|APUESTA"},
    {"O", "OPEN CARDS|ABRIR CARTELAS|ABRIR CARTON"},
    {"N", "CARD NUMBERS|MUDAR NÚMEROS|CAMBIAR NÚMEROS"},
    {"S", "SPEED|VELOCIDADE|VELOCIDAD"},
    {"A", "AUTO PLAY|AUTOMÁTICO|AUTOMÁTICO"},
    {"1-4", "BONUS DOORS|PORTAS DO BÔNUS|PUERTAS DEL BONO"},
}};
// KeyColumn takes arrays of exactly eight rows, so a ninth row here means changing that type and
// the other table as well. The two spaces in "H  R" and "C  G" keep the letters apart and also
// make the text long enough for the wide key cap.
const std::array<HelpTexts::KeyRow, 8> HelpTexts::otherKeys = {{
    {"ENTER SPACE", "MENU: PLAY|MENU: JOGAR|MENÚ: JUGAR"},
    {"H  R", "MENU, TABLE: HELP · RECALL|MENU, MESA: AJUDA · HISTÓRICO|MENÚ, MESA: AYUDA · HISTORIAL"},
    {"C  G", "MENU: MORE CREDITS · MORE GAMES|MENU: MAIS CRÉDITOS · MAIS JOGOS|MENÚ: MÁS CRÉDITOS · MÁS JUEGOS"},
    {"F", "MENU: FOLLOW US|MENU: SIGA-NOS|MENÚ: SÍGANOS"},
    {"F V 1-5", "CREDITS: FREE CREDITS · VIDEO · BUY|CRÉDITOS: GRÁTIS · VÍDEO · COMPRAR|CRÉDITOS: GRATIS · VIDEO · COMPRAR"},
    {"◀ ▶ − +", "HELP: PAGES · AUTO-EXTRA|AJUDA: PÁGINAS · AUTO-EXTRA|AYUDA: PÁGINAS · AUTO-EXTRA"},
    {"ESC", "EVERYWHERE: BACK A SCREEN|EM TODA PARTE: VOLTAR|EN TODAS PARTES: VOLVER"},
    {"M  F11", "EVERYWHERE: SOUND · FULL SCREEN|EM TODA PARTE: SOM · TELA CHEIA|EN TODAS PARTES: SONIDO · PANTALLA"},
}};
// clang-format on

std::string HelpTexts::ReturnCaption(int row) {
  // A row outside the table gives an empty caption; HelpScene loops over the table's own size and
  // stays within it.
  if (row < 0 || row >= static_cast<int>(returnToPlayer.size())) return "";
  const std::int32_t a = returnToPlayer[static_cast<std::size_t>(row)].autoExtra;
  const std::string n = N(static_cast<std::uint32_t>(a));
  // The table holds a total ball count, and the caption speaks of extra balls: with 33 main balls,
  // 33 gives 0, 39 gives 6 and 45 gives 12. The two ends get words of their own below.
  const std::int32_t balls = a - SlotConf::MainBalls;
  if (balls == 0)
    return "AUTO-EXTRA " + n + ": NO EXTRA BALLS|AUTO-EXTRA " + n +
           ": SEM BOLAS EXTRAS|AUTO-EXTRA " + n + ": SIN BOLAS EXTRA";
  if (balls == SlotConf::ExtraBallsMax)
    return "AUTO-EXTRA " + n + ": EVERY EXTRA BALL|AUTO-EXTRA " + n +
           ": TODAS AS BOLAS EXTRAS|AUTO-EXTRA " + n + ": TODAS LAS BOLAS EXTRA";
  // Needs an autoExtra no lower than MainBalls. One below would make balls -1, and the cast would
  // print it as 4294967295.
  const std::string b = N(static_cast<std::uint32_t>(balls));
  return "AUTO-EXTRA " + n + ": UP TO " + b + " EXTRA BALLS|AUTO-EXTRA " + n + ": ATÉ " + b +
         " BOLAS EXTRAS|AUTO-EXTRA " + n + ": HASTA " + b + " BOLAS EXTRA";
}

std::string HelpTexts::ReturnIntro() {
  // Only the number of runs is read from the data. The million hands, bet 1 and six cards are
  // typed into each language, so figures measured under other settings need all three sentences
  // changed along with the table.
  const std::string r = N(static_cast<std::uint32_t>(returnRuns));
  return "Of every 100 credits played, the game pays back on average, as the payout simulator "
         "measured it over " +
         r +
         " runs of a million hands for each value, at bet 1 on six "
         "cards, picking every bonus door and buying extra balls as auto play does:"
         "|De cada 100 créditos jogados, o jogo devolve em média, como o simulador de pagamentos "
         "mediu em " +
         r +
         " séries de um milhão de jogadas para cada valor, com aposta 1 em "
         "seis cartelas, escolhendo todas as portas do bônus e comprando bolas extras como o "
         "automático:"
         "|De cada 100 créditos jugados, el juego devuelve en promedio, según midió el simulador "
         "de pagos en " +
         r +
         " series de un millón de jugadas para cada valor, con apuesta 1 en "
         "seis cartones, eligiendo todas las puertas del bono y comprando bolas extra como el "
         "automático:";
}
