/*
 * Records draw calls into one list while a frame is built and lets the lookups read another, the
 * last one presented. A frame becomes visible to them only through Present, and BeginFrame drops
 * whatever was drawn but not presented.
 */
#include "platform/headless/HeadlessRenderer.h"

void HeadlessRenderer::BeginFrame(PixelSize screen) {
  screenSize = screen;
  building.clear();
}

void HeadlessRenderer::DrawImage(const ImageQuad& quad) {
  Command c;
  c.kind = Command::Kind::Image;
  c.sprite = quad.spriteName;
  c.image = quad;
  // The name is kept in c.sprite, which the lookups compare, so the record does not lean on the
  // caller's string.
  c.image.spriteName = {};
  building.push_back(std::move(c));
}

void HeadlessRenderer::DrawText(const TextRun& run) {
  Command c;
  c.kind = Command::Kind::Text;
  c.text = run.utf8;
  c.run = run;
  c.run.utf8 = {};
  building.push_back(std::move(c));
}

void HeadlessRenderer::Present() {
  // Pointers returned by the lookups end here: the old frame's commands move to building and are
  // cleared.
  presented.swap(building);
  building.clear();
  ++framesPresented;
}

const HeadlessRenderer::Command* HeadlessRenderer::FindImage(std::string_view spriteName) const {
  for (const Command& c : presented)
    if (c.kind == Command::Kind::Image && c.sprite == spriteName) return &c;
  return nullptr;
}

const HeadlessRenderer::Command* HeadlessRenderer::FindText(std::string_view text) const {
  for (const Command& c : presented)
    if (c.kind == Command::Kind::Text && c.text == text) return &c;
  return nullptr;
}

std::vector<const HeadlessRenderer::Command*> HeadlessRenderer::Images(
    std::string_view spriteName) const {
  std::vector<const Command*> found;
  for (const Command& c : presented)
    if (c.kind == Command::Kind::Image && c.sprite == spriteName) found.push_back(&c);
  return found;
}

std::vector<const HeadlessRenderer::Command*> HeadlessRenderer::Texts() const {
  std::vector<const Command*> found;
  for (const Command& c : presented)
    if (c.kind == Command::Kind::Text) found.push_back(&c);
  return found;
}
