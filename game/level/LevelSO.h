#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/DataAsset.h"
#include "game/level/ParametersOfRandomGenSO.h"

namespace nf {
class World;
}

namespace ninefold {

/// One level: its layer templates, how they follow one another and the item chances.
class LevelSO : public nf::DataAsset {
    NF_OBJECT(LevelSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<LevelSO>& type) {
        type.Field("id", &LevelSO::id)
            .Field("randomStructure", &LevelSO::randomStructure)
            .Field("randomGenParameters", &LevelSO::randomGenParameters)
            .Field("levelRepetition", &LevelSO::levelRepetition)
            .Field("numberOfRepetitions", &LevelSO::numberOfRepetitions)
            .Field("endlessLevel", &LevelSO::endlessLevel)
            .Field("layers", &LevelSO::layers);
    }

    std::int32_t id = 0;                                   ///< key in the level catalogue
    bool randomStructure = false;                          ///< shuffle `layers` at every run start
    nf::Ref<ParametersOfRandomGenSO> randomGenParameters;  ///< item chances of this level
    bool levelRepetition = false;                  ///< continue past `layers` up to a total count
    std::int32_t numberOfRepetitions = 0;          ///< total layers of a repeating level
    bool endlessLevel = false;                     ///< the level never ends
    std::vector<nf::Ref<nf::SceneObject>> layers;  ///< authored layer templates, in order

    /// The catalogue key.
    std::int32_t Id() const { return id; }
    /// Whether the authored order is shuffled at every run start.
    bool RandomStructure() const { return randomStructure; }
    /// The item chances of this level.
    const nf::Ref<ParametersOfRandomGenSO>& RandomGenParameters() const {
        return randomGenParameters;
    }
    /// Whether the level goes on past its listed layers up to `NumberOfRepetitions` layers.
    bool LevelRepetition() const { return levelRepetition; }
    /// Total layers of a repeating level.
    std::int32_t NumberOfRepetitions() const { return numberOfRepetitions; }
    /// Whether the level never ends.
    bool EndlessLevel() const { return endlessLevel; }
    /// Length of the working list; 0 while there is none.
    std::int32_t LayersCount() const;

    /// Makes the working list a fresh copy of the authored list.
    void InitializeLevel();
    /// With random structure, shuffles the authored list in place with a clock-seeded generator;
    /// the working list keeps its order.
    void Randomize(nf::World& world);
    /// Appends templates to the working list (the working list itself may be passed).
    void AddLayers(const std::vector<nf::Ref<nf::SceneObject>>& newLayers);
    /// Appends one template to the working list.
    void AddLayer(nf::Ref<nf::SceneObject> newLayer);
    /// Drops the working list from `index` to its end; an index out of range changes nothing.
    void RemoveLayersFrom(std::int32_t index);
    /// The working list (empty while there is none).
    const std::vector<nf::Ref<nf::SceneObject>>& GetLayers() const;
    /// A template of the authored list drawn from the shared source; none when it is empty.
    nf::Ref<nf::SceneObject> GetRandomLayer(nf::World& world) const;
    /// Entry `layerId` of the working list (made on first use), or none out of range.
    nf::Ref<nf::SceneObject> GetLayer(std::int32_t layerId);
    /// Lists the items of every authored template (an authoring step).
    void FillLayerItemsListInAllLayers();

private:
    std::optional<std::vector<nf::Ref<nf::SceneObject>>> realLayers_;
};

}  // namespace ninefold
