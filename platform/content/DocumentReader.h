#pragma once
// Checks the field values of documents and builds objects and data assets from checked ones.
// Checking reads every value into scratch values and resolves every reference against the
// document and the other content, making nothing; building then cannot fail on the data.

#include <memory>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/Document.h"
#include "platform/content/ReadContext.h"
#include "platform/engine/World.h"

namespace breakroom::platform::content {

// Checks the values of a document whose structure was read and whose template instances are
// linked; records the resources it names in `doc.uses`. False (errors added) when refused.
bool ValidateDocument(Document& doc, engine::World& world, const ResourceIndex* resources,
                      ContentReport& report);

// True when every resource recorded in `doc.uses` exists in the world's resources; logs the
// missing ones.
bool CheckResourceUses(const Document& doc, engine::World& world);

// Builds the objects of a checked scene or template under `parent` (null: roots of the active
// scene); `built` gets the object of each document object, by index. Must run inside a world
// build (a scene load or World::Instantiate), so that Awake waits for the fields to be set.
bool BuildDocument(const std::shared_ptr<const Document>& doc, engine::World& world,
                   engine::SceneObject* parent, std::vector<engine::SceneObject*>& built);

// The data asset of a checked data-asset document, named, with default fields; FillDataAsset
// sets its fields once every resource it may refer to exists.
std::unique_ptr<engine::DataAsset> MakeDataAsset(const Document& doc);
bool FillDataAsset(const Document& doc, engine::DataAsset& asset, engine::World& world);

}  // namespace breakroom::platform::content
