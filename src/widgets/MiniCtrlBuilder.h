#pragma once

class MiniCtrl;
class Node;
class ResourceLoader;

// The mini prize table under parent, 440 x 300, its node carrying the MiniCtrl. Children, in
// order:
//   0 "panel"     Image of mini_bg
//   1 "patterns"  five Images, mini_p0 .. mini_p4 (90 x 54): full card, border, two rows, one
//                 row, four corners, one a row from the top, at the left
//   2 "values"    the values holder: five Texts in prize-id order, each on the row of its
//                 pattern, right-aligned, white
// The MiniCtrl's valuesHolder is set; Init finds the texts.
MiniCtrl* BuildMiniTable(Node& parent, ResourceLoader& resources);
