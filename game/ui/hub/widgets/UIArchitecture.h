#pragma once
// A registry for model-view screen code: one instance per concrete registry type T, holding at most
// one model and one view per type. Registering a model gives it the registry; a view is only stored.
// No screen registers in it yet.

#include <memory>
#include <typeindex>
#include <unordered_map>

class IUIArchitecture;

class IModel {
public:
    virtual ~IModel() = default;
    virtual void Init(IUIArchitecture& architecture) = 0;
};

class IView {
public:
    virtual ~IView() = default;
    virtual void Init(IModel* model) = 0;
};

class IUIArchitecture {
public:
    virtual ~IUIArchitecture() = default;
};

template <class T>
class UIArchitecture : public IUIArchitecture {
public:
    // Made on first use, kept for the process.
    static T& Instance() {
        static T instance;
        return instance;
    }

    template <class TModel>
    void RegisterModel(std::shared_ptr<TModel> model) {
        model->Init(*this);
        models[typeid(TModel)] = std::move(model);
    }
    template <class TView>
    void RegisterView(std::shared_ptr<TView> view) {
        views[typeid(TView)] = std::move(view);
    }
    // What is stored under the type when it is one; none otherwise.
    template <class TModel>
    std::shared_ptr<TModel> GetModel() const {
        const auto found = models.find(typeid(TModel));
        return found == models.end() ? nullptr : std::dynamic_pointer_cast<TModel>(found->second);
    }
    template <class TView>
    std::shared_ptr<TView> GetView() const {
        const auto found = views.find(typeid(TView));
        return found == views.end() ? nullptr : std::dynamic_pointer_cast<TView>(found->second);
    }

protected:
    UIArchitecture() = default;

private:
    std::unordered_map<std::type_index, std::shared_ptr<IModel>> models;
    std::unordered_map<std::type_index, std::shared_ptr<IView>> views;
};
