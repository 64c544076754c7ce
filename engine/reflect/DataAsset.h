#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeInfo.h"

namespace nf {

class Log;

/// A record of authored values loaded by resource name from assets/data and shared by everyone
/// who loads that name, for the life of the world.
class DataAsset : public Object {
public:
    using ReflectBase = void;
    static const TypeInfo& StaticType() { return BuildTypeInfo<DataAsset>("DataAsset"); }
    /// The reflected type of this asset.
    virtual const TypeInfo& Type() const = 0;
    const TypeInfo* ReflectedType() const final { return &Type(); }

    /// The name it was loaded or registered under.
    const std::string& ResourceName() const { return resourceName_; }

    /// Called once its fields are read; reports authoring mistakes (to `log`) that the field
    /// types alone cannot catch. Returning false fails the load.
    virtual bool OnLoaded(Log& log) {
        (void)log;
        return true;
    }

private:
    friend class Assets;
    std::string resourceName_;
};

}  // namespace nf
