#pragma once
// The plain controls of the process screens as the managers read them: a date edit, a combo box with
// its items (and the values of a look-up combo), a check box, a code edit and a folder edit. The screen
// (or the command line standing in for it) fills them; the managers only read what they hold.
#include "platform/StringUtils.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"

#include <string>
#include <vector>

namespace folha {

//! A date edit; a reference edit holds the first day of its month. Empty until a date is set.
class TEdit_Date_Padrao_JOV : public TComponent {
public:
    explicit TEdit_Date_Padrao_JOV(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TEdit_Date_Padrao_JOV"; }
    void SetDate(TDateTime prData) {
        FData = prData;
        FVazio = false;
    }
    void Clear() { FVazio = true; }
    TDateTime Date() const { return FData; }
    bool IsEmpty() const { return FVazio; }
    //! The month of the date as YYYYMM (0 when empty).
    int AnoMes() const { return FVazio ? 0 : FData.Year() * 100 + FData.Month(); }
    //! The date (the day of a daily reference) and its month as YYYYMM, as the exporters read them.
    TDateTime GetData() const { return FData; }
    int GetData_AnoMesBD() const { return AnoMes(); }
    //! A date typed as text (dd/mm/yyyy); a text that is no date leaves the edit empty and invalid.
    void SetData(const std::string &prTexto);
    //! Whether the text given last is a date.
    bool ValidaData() const { return !FVazio; }
    //! The month of the date as text YYYYMM ("0" when empty).
    std::string GetData_AnoMes() const { return std::to_string(AnoMes()); }
    //! The date as month/day/year text ("01/31/2026"), the form written into SQL text (empty when empty).
    std::string GetData_Americano() const {
        return FVazio ? std::string() : GetParseToStr(FData, TTypeFormatoData::MMDDYYYY_SEP);
    }

private:
    TDateTime FData;
    bool FVazio = true;
};

//! A combo box: its items and the one chosen (-1 none). A look-up combo gives each item a value.
class TComboBox_Padrao_JOV : public TComponent {
public:
    explicit TComboBox_Padrao_JOV(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TComboBox_Padrao_JOV"; }
    std::vector<std::string> Items;
    int ItemIndex = -1;
    //! The text of the chosen item (empty when none).
    std::string Text() const {
        return ItemIndex >= 0 && ItemIndex < int(Items.size()) ? Items[size_t(ItemIndex)] : std::string();
    }
};

class TComboBox_Loockup_Padrao_JOV : public TComboBox_Padrao_JOV {
public:
    explicit TComboBox_Loockup_Padrao_JOV(TComponent *prOwner = nullptr) : TComboBox_Padrao_JOV(prOwner) {}
    std::string ClassName() const override { return "TComboBox_Loockup_Padrao_JOV"; }
    std::vector<int> Values;
    //! The value of the chosen item (0 when none).
    int ItemValue() const { return ItemIndex >= 0 && ItemIndex < int(Values.size()) ? Values[size_t(ItemIndex)] : 0; }
};

class TCheckBox_Padrao_JOV : public TComponent {
public:
    explicit TCheckBox_Padrao_JOV(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TCheckBox_Padrao_JOV"; }
    bool Checked = false;
};

//! A code edit: the text typed.
class TEdit_Codigo_Padrao : public TComponent {
public:
    explicit TEdit_Codigo_Padrao(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TEdit_Codigo_Padrao"; }
    std::string Text;
};

//! A folder edit: the path chosen.
class TEdit_Diretorio_Padrao_JOV : public TComponent {
public:
    explicit TEdit_Diretorio_Padrao_JOV(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TEdit_Diretorio_Padrao_JOV"; }
    std::string Text;
};

} // namespace folha
