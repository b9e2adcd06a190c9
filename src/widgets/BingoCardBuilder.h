#pragma once

class BingoCard;
class Node;
class ResourceLoader;

// A card view's subtree, added as a new last child "card" of parent, its fields filled in:
//
//   card            520 x 230, the frame (sprite card_frame, drawn white, tinted by the bet);
//                   carries the BingoCard; hidden while the card is closed
//     0 face        500 x 210, the cream face (card_face)
//     1 numbers     numberHolder, at (24, 0) so that the cells' grid sits in the middle
//       0 cell      the cell template, 80 x 60: its image is the background; children
//         0 number  the number text, 42 units, bold
//         1 good    the good-cell overlay image, hidden
//         2 value   the value text (an extra ball's win, "BONUS"), white on a dark outline
//     2 lines       linesHolder, at (24, 0)
//       0 line      the overlay template, 500 x 200 over the whole grid, hidden
//     3 caption     a dark strip under the frame (card_caption), 520 x 34 at (0, -138):
//       0 betLabel  "BET", translated     1 betValue    txtBetValue
//       2 prizeLabel "PRIZE", translated                   3 prizeValue  txtPrizeValue
//
// So the card covers x -260 to 260 and y -155 to 115 about its node. Init copies the cell
// template into the fifteen cells, 98 apart in x and 60 in y.
BingoCard* BuildBingoCard(Node& parent, ResourceLoader& resources);
