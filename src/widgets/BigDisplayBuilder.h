#pragma once

class BigDisplayCtrl;
class Node;
class ResourceLoader;

// The big display's subtree, added as a new last child "bigDisplay" of parent: a 440 x 440
// panel (sprite display_bg) carrying the BigDisplayCtrl, with its children in the order the
// display finds them:
//
//   0 bolin        the animal, 240 x 240, in the picture area at (0, 50)
//   1 bigBall      the big ball, 260 x 260 at (0, 50)
//     0 number     its number, 104 units, bold
//   2 extra        the extra-ball badge, 260 x 260 at (0, 50)
//     0 value      the price on the badge
//   3 scratch      the scratch cover, 260 x 260 over the big ball
//   4 msgDroping   the dropping message (one translated text), on the message line at (0, -160)
//   5 msgPlay      the press-play text, translated, with its outline glow on the same node
//   6 msgExtra     the extra-ball offer, written by the display
//   7 msgPay       the payout message: 0 its label "PRIZE", translated, 1 the amount
//
// The display hides all eight until the table shows the idle animal.
BigDisplayCtrl* BuildBigDisplay(Node& parent, ResourceLoader& resources);
