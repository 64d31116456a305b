#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataStorage.h"

// The app's one stack, on the store file "KestoCoreData" (no extension) in the app's
// Application Support folder. Nothing opens the file before the first context is asked for.
class KestoCoreDataSingleton : public KestoCoreDataStorage {
public:
    static KestoCoreDataSingleton& shareInstance();
    static std::shared_ptr<KestoCoreDataSingleton> makeSingleton();

    std::string className() const override { return "KestoCoreDataSingleton"; }
    // Adds the lookup index of the settings after the store is opened.
    bool addPersistentStoreWithPath(const std::optional<std::string>& path, const platform::Value& options,
        platform::DatabaseError* error) override;
};
