#pragma once
// The payroll's page control: tabs with captions and pictures, and a switch that keeps it from taking
// the focus (RecebeFocus), so that clicking a tab leaves the focus where the clerk was typing.
#include "platform/StringUtils.h"

#include <functional>
#include <string>
#include <vector>

namespace folha {

class TPageControl_Folha {
public:
    struct TTabSheet {
        std::string Name, Caption;
        int ImageIndex = -1; //!< 0 the attention picture, 1 the neutral one
        bool TabVisible = true;
    };

    std::string Name;
    std::string Color = "clWindow";
    bool Enabled = true, Visible = true;
    std::vector<TTabSheet> Pages;
    std::function<void()> OnChange;

    bool RecebeFocus() const { return FPodeFoco; }
    void SetRecebeFocus(bool prValor) { FPodeFoco = prValor; }
    //! A control that may not receive the focus drops the focus message.
    bool CanFocus() const { return FPodeFoco && Enabled && Visible; }

    TTabSheet &AddPage(const std::string &prName, const std::string &prCaption) {
        Pages.push_back({prName, prCaption});
        return Pages.back();
    }
    //! The tab of that name (case-insensitive); nullptr when none.
    TTabSheet *Page(const std::string &prName) {
        for (auto &p : Pages)
            if (SameText(p.Name, prName))
                return &p;
        return nullptr;
    }
    int ActivePageIndex() const { return FAtiva; }
    const TTabSheet *ActivePage() const { return FAtiva >= 0 && FAtiva < int(Pages.size()) ? &Pages[FAtiva] : nullptr; }
    //! Activates the tab by program (no OnChange, as the VCL does).
    void SetActivePage(const std::string &prName) {
        for (size_t i = 0; i < Pages.size(); ++i)
            if (SameText(Pages[i].Name, prName))
                FAtiva = int(i);
    }
    //! The clerk clicked a tab: it becomes active and OnChange runs when it changed.
    bool SelecionaAba(const std::string &prName) {
        const int antes = FAtiva;
        SetActivePage(prName);
        if (FAtiva == antes || !Page(prName))
            return Page(prName) != nullptr;
        if (OnChange)
            OnChange();
        return true;
    }

private:
    bool FPodeFoco = true;
    int FAtiva = 0;
};

} // namespace folha
