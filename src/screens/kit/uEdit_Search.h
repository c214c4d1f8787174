#pragma once
// The lookup edits of the screens: a code, date or text edit that checks what the clerk typed against
// its table, shows a description beside it, opens the registration (F4) and list (F9) screens of its
// table by class name, and offers a type-ahead list while it has the focus. The list reads through one
// read-only query: the typed text is parsed to an integer and bound, or bound as a text; nothing typed
// reaches the statement's text.
#include "platform/TComponent.h"
#include "platform/Variant.h"
#include "screens/kit/uControlesTela.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha {

//! A row of a type-ahead list: the code it returns to the edit and what it shows.
struct TLinhaBusca {
    Variant codigo;
    std::string descricao;
};

//! A column of a type-ahead list: the field, its title, its kind (1 integer, 8 text) and whether it is
//! the one returned to the edit.
struct TCampoBusca {
    std::string Campo, Titulo;
    int Tipo = 1;
    bool Retorna = false;
};

class TEdit_Codigo_Search;
class TEdit_Date_Search_RH;

//! An edit that qualifies another: a code edit or a reference edit, with its data kind (0 a code, 4 a
//! reference).
struct TEditMaster {
    TEdit_Codigo_Search *Codigo = nullptr;
    TEdit_Date_Search_RH *Data = nullptr;
    int TipoDado = 0;
};

//! The type-ahead list of an edit: its table, columns, joins and masters (edits whose integer values
//! narrow it, by column).
class TSearchComponent {
public:
    std::string Tabela;
    std::vector<TCampoBusca> Campos;
    std::function<std::string()> OnGetJoins;
    //! A master edit and the column it narrows; its value goes in as an integer.
    void addMaster(const TCampoTela *prEdit, const std::string &prCampo) { FMasters.push_back({prEdit, prCampo}); }
    //! A key typed into the edit (a character): the list follows the text typed so far.
    void Execute(TCampoTela &prEdit, const std::string &prCaracter);
    //! The rows for a text: codes starting with its digits, or descriptions containing it; at most prMax.
    std::vector<TLinhaBusca> Busca(const std::string &prTexto, int prMax = 20) const;
    //! The text the list follows and its rows after the last Execute.
    std::string Texto;
    std::vector<TLinhaBusca> Linhas;

private:
    struct Master {
        const TCampoTela *edit;
        std::string campo;
    };
    std::vector<Master> FMasters;
};

//! The kinds of the shared code edit that the payroll screens test (the package's ordinals).
enum class TTypeCodeJOV : int {
    tcNenhumJOV = 0,
    tcEmpresas = 1,
    tcVerbas = 20,
    tcRHFOLHATabINSS = 48,
    tcRHFOLHATabIR = 49
};
//! The kinds of the employee edit.
enum class TTipoColCon : uint8_t { tcNenhumColCon, tcColaborador, tcContribuinte, tcColCon };

//! The shared code edit: its value, its masters, its description panels and its handlers.
class TEdit_Codigo_Search : public TCampoTela {
public:
    explicit TEdit_Codigo_Search(TComponent *prOwner = nullptr) : Owner(prOwner) {}
    virtual ~TEdit_Codigo_Search() = default;
    virtual std::string ClassName() const { return "TEdit_Codigo_Search"; }
    TComponent *Owner; //!< the screen the edit is on: the owner of the screens it opens

    TTypeCodeJOV TipoCodigoJOV = TTypeCodeJOV::tcNenhumJOV;
    TTipoColCon TipoColCon = TTipoColCon::tcNenhumColCon; //!< an employee edit when set
    Variant Valor;                                        //!< the code typed, Null when none is valid
    TEdit_Codigo_Search *EditMaster = nullptr;            //!< the edit whose value qualifies this one
    std::vector<TEditMaster> EditsMaster;                 //!< the edits that qualify this one
    bool FPanel = true;                                   //!< the edit has a description panel (Descricao)
    bool TemPanelAdicional = false;                       //!< and a second one
    std::string FPanelAdicional;
    std::string CaptionMultSelect; //!< the multi-selection panel's caption
    bool AceitaNaoCadastrado = false;
    bool AceitaMultiSelecao = false;

    bool IsEmpresa() const { return TipoCodigoJOV == TTypeCodeJOV::tcEmpresas; }
    bool IsColaborador() const { return TipoColCon != TTipoColCon::tcNenhumColCon; }

    // --- virtual operations, in slot order -----------------------------------------------------------------
    //! F4: the registration screen of the table (companies, employees and pay items here; the payroll
    //! kinds name theirs in the payroll edit).
    virtual void ChamaCadastro();
    //! F9: the list screen of the table.
    virtual void ChamaConsulta();
    virtual void ChamaConsultaFiltrada() {}
    //! The message a multi-selection that finds nothing shows.
    virtual std::string MensagemMultiSelecao() { return ""; }
    virtual void SetPanelMultSelect() {}
    //! Checks the typed code: the value, the description and the inconsistency.
    virtual void Search();
    virtual std::string GetCampoCadastro() { return ""; }
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(int &prTecla, int prShift);

    //! Marks the edit inconsistent, with a message when given.
    void pInconsistencia(const std::string &prMensagem = "");
    //! The type-ahead rows for a text (the host's list while the clerk types); empty without a list.
    virtual std::vector<TLinhaBusca> Busca(const std::string &prTexto);
    //! The list while the edit has the focus.
    TSearchComponent *SearchComponent() const { return FSearchComponent.get(); }

protected:
    //! The base's list for companies, employees (narrowed by the company edit among the masters) and
    //! pay items; nullptr for other kinds.
    std::unique_ptr<TSearchComponent> ListaPadrao() const;
    std::unique_ptr<TSearchComponent> FSearchComponent;
};

//! The shared reference or date edit: its date kind (0 date, 1 day, 2 month, 3 year, 4 reference).
class TEdit_Date_Search_RH : public TCampoTela {
public:
    explicit TEdit_Date_Search_RH(TComponent *prOwner = nullptr) : Owner(prOwner) {}
    virtual ~TEdit_Date_Search_RH() = default;
    virtual std::string ClassName() const { return "TEdit_Date_Search_RH"; }
    TComponent *Owner; //!< the screen the edit is on: the owner of the screens it opens
    int TipoData = 4;
    TEdit_Codigo_Search *EditMaster = nullptr;
    std::vector<TEditMaster> EditsMaster;
    bool AceitaNaoCadastrado = false;
    //! The month typed as YYYYMM (a date's month); 0 when none.
    int GetData_AnoMesBD() const;
    //! The date typed ("dd/mm/yyyy", or the first of a reference's month); null when none.
    TDateTime GetData() const;
    virtual void Search() {}
    virtual void KeyDown(int & /*prTecla*/, int /*prShift*/) {}
    void pInconsistencia(const std::string &prMensagem = "");
};

//! The shared text and mask edits.
class TEdit_String_Search : public TCampoTela {
public:
    explicit TEdit_String_Search(TComponent *prOwner = nullptr) : Owner(prOwner) {}
    virtual ~TEdit_String_Search() = default;
    virtual std::string ClassName() const { return "TEdit_String_Search"; }
    TComponent *Owner; //!< the screen the edit is on: the owner of the screens it opens
    TCampoTela *EditMaster = nullptr;
    virtual void Search() {}
};
class TMaskEdit_Search_RH : public TCampoTela {
public:
    explicit TMaskEdit_Search_RH(TComponent *prOwner = nullptr) : Owner(prOwner) {}
    virtual ~TMaskEdit_Search_RH() = default;
    virtual std::string ClassName() const { return "TMaskEdit_Search_RH"; }
    TComponent *Owner; //!< the screen the edit is on: the owner of the screens it opens
    virtual void Search() {}
};

//! The form loader's calls by the shapes the lookup edits use: the form alone, or the form with its key
//! field and the edit (as the objects "key field", edit).
//! (The outside package's loader is one name space: the import managers' loader adds its own call.)
namespace TPackages_Padrao_JOV {
void CarregaForm(const std::string &prClasse, TComponent *prOwner);
void CarregaFormParams(const std::string &prClasse, const std::string &prCampoChave, TComponent *prOwner,
                       const std::string &prEdit);
} // namespace TPackages_Padrao_JOV

} // namespace folha
