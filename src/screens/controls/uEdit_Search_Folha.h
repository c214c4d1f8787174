#pragma once
// The lookup edits of the payroll tables: a code, reference, text and mask edit, each a shared lookup
// edit with the kind of payroll table it serves (TipoCodigo). The kind decides the registration and list
// screens opened from the edit, how a typed code or reference is checked, the description panels, the
// multi-selection caption and, for a few kinds, the columns of the type-ahead list.
#include "foundation/uFolhaTypes.h"
#include "screens/kit/uEdit_Search.h"

#include <functional>
#include <string>

namespace folha {

class TEdit_Date_Search_Folha;

//! The screens of a kind: registration (F4), list with its key field (F9 on the code edit), and the list
//! F9 on the reference edit opens with its key field; empty where the kind opens none.
struct TTelasTipoCodigoFolha {
    const char *Cadastro, *Consulta, *ChaveConsulta, *ConsultaData, *ChaveData;
};
const TTelasTipoCodigoFolha &TelasTipoCodigoFolha(TTypeCodeFolha prTipo);

class TEdit_Codigo_Search_Folha : public TEdit_Codigo_Search {
public:
    explicit TEdit_Codigo_Search_Folha(TComponent *prOwner = nullptr) : TEdit_Codigo_Search(prOwner) {}
    std::string ClassName() const override { return "TEdit_Codigo_Search_Folha"; }

    TTypeCodeFolha TipoCodigo() const { return FTipoCodigo; }
    //! tcNenhumFolha also clears the edit master.
    void SetTipoCodigo(TTypeCodeFolha prTipo);
    TEdit_Date_Search_Folha *DataMaster() const { return FDataMaster; }
    void SetDataMaster(TEdit_Date_Search_Folha *prData) { FDataMaster = prData; }
    void SetSearchComponent(std::unique_ptr<TSearchComponent> prLista) { FSearchComponent = std::move(prLista); }
    //! Called on leaving an edit of exactly this class (edit, consistent) and on its keys (edit, key, shift).
    std::function<void(TEdit_Codigo_Search_Folha &, bool)> OnExitGrid;
    std::function<void(TEdit_Codigo_Search_Folha &, int &, int)> OnKeyDownGrid;

    void ChamaCadastro() override;
    void ChamaConsulta() override;
    void ChamaConsultaFiltrada() override {}
    std::string MensagemMultiSelecao() override;
    void SetPanelMultSelect() override;
    void Search() override;
    std::string GetCampoCadastro() override;
    //! The type-ahead list of the kinds that have their own (launched and excluded items of a third
    //! party, termination receipt groups, eSocial rubrics of domestic employers).
    virtual void CreateSearchComponent();
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(int &prTecla, int prShift) override;
    //! The join of the type-ahead list with the pay items for the third parties' items.
    std::string getSearchJoins();
    void AtribuiEditMasterNoSearchComponent();
    //! The cost-centre statement of the last check (the clerk's support reads it).
    std::string UltimaConsultaCentroCusto;

private:
    //! The edit master's value as an integer text, empty when it has none.
    std::string TextoMaster() const;
    //! The company and employee among EditsMaster; the configuration error when one is missing.
    void EmpresaColaborador(int &prEmpresa, int &prColaborador, const char *prErro) const;
    //! Not found: the message (when the edit does not accept unregistered codes) and the mark.
    void NaoEncontrado(const std::string &prMensagem, bool prAviso, bool prMarca);
    TTypeCodeFolha FTipoCodigo = TTypeCodeFolha::tcNenhumFolha;
    TEdit_Date_Search_Folha *FDataMaster = nullptr;
};

class TEdit_Date_Search_Folha : public TEdit_Date_Search_RH {
public:
    explicit TEdit_Date_Search_Folha(TComponent *prOwner = nullptr) : TEdit_Date_Search_RH(prOwner) {}
    std::string ClassName() const override { return "TEdit_Date_Search_Folha"; }
    TTypeCodeFolha TipoCodigo = TTypeCodeFolha::tcNenhumFolha;
    //! F9 without modifiers opens the kind's list of references.
    void KeyDown(int &prTecla, int prShift) override;
    void Search() override;
};

class TEdit_String_Search_Folha : public TEdit_String_Search {
public:
    explicit TEdit_String_Search_Folha(TComponent *prOwner = nullptr) : TEdit_String_Search(prOwner) {}
    std::string ClassName() const override { return "TEdit_String_Search_Folha"; }
    TTypeCodeFolha TipoCodigo() const { return FTipoCodigo; }
    void SetTipoCodigo(TTypeCodeFolha prTipo) {
        FTipoCodigo = prTipo;
        if (prTipo == TTypeCodeFolha::tcNenhumFolha)
            EditMaster = nullptr;
    }

private:
    TTypeCodeFolha FTipoCodigo = TTypeCodeFolha::tcNenhumFolha;
};

class TMaskEdit_Search_Folha : public TMaskEdit_Search_RH {
public:
    explicit TMaskEdit_Search_Folha(TComponent *prOwner = nullptr) : TMaskEdit_Search_RH(prOwner) {}
    std::string ClassName() const override { return "TMaskEdit_Search_Folha"; }
};

} // namespace folha
