#pragma once
// The base of the screens that browse stored calculations: a tree of groups (companies, employees,
// months, as the leaf's data provider defines them), the pay items of the selected group in a data grid
// and, under it, the totals (earnings, discounts, net) and the bases and values of the taxes. The leaf
// supplies the provider and a dictionary of names; the base adds the tree's filters, the grid's colours
// and the totals.
#include "foundation/uUtil_Folha_Bases.h"
#include "screens/consultations/uDadosConsultaCalculos.h"
#include "screens/controls/uDBGridCalculo.h"
#include "screens/kit/uConsultaGrupoDAO.h"
#include "screens/kit/uControlesTela.h"
#include "screens/kit/uTela.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

//! The host's filter edits the tree is built from: companies and employees (codes, "1" or "1,4,7"), the
//! reference ("MM/YYYY", or "YYYY" when it is a year edit) and the calculated-from and -to months of the
//! complementary payroll's consultation.
struct TFiltrosConsultaCalculo {
    TCampoTela *Empresa = nullptr, *Colaborador = nullptr, *Referencia = nullptr;
    bool ReferenciaAno = false;
    TCampoTela *CalculadoDe = nullptr, *CalculadoAte = nullptr;
};

//! The SQL condition of a list of codes typed in an edit ("BDCODEMP = 1", "BDCODEMP in (1,4)"), empty for
//! none; only digits reach the text.
std::string CondicaoMultiSelecao(const TCampoTela *prEdit, const std::string &prCampo);

class TfrConsulta_Padrao_Calculos_Treeview : public TTela {
public:
    explicit TfrConsulta_Padrao_Calculos_Treeview(TComponent *prOwner = nullptr);
    ~TfrConsulta_Padrao_Calculos_Treeview() override;
    std::string ClassName() const override { return "TfrConsulta_Padrao_Calculos_Treeview"; }

    //! Completes the creation once the leaf is whole: the dictionary and the provider (raising for a blank
    //! dictionary key) and the group data set.
    void FormCreate();
    //! Frees the data set, the bases, the provider and the dictionary.
    void FormClose();
    void FormShow();

    void SetListaObj(const TFiltrosConsultaCalculo &prListaObj);
    TConsultaGrupoDAO *setDaoFactory();
    void setGroups(TGroups &AItems, std::string &AGroupSQL);
    //! A node was selected: its pay items are read and totalled.
    void setGroupSQL(const TGroups &AGroup);
    TDBGridCalculo &GetGrid() { return grGrid; }
    //! Builds the tree from the filters.
    void pSetGroupsInTreeview();
    //! Selects a node by its key; false for an unknown key.
    bool SelecionaNo(const std::string &prChave);

    // --- filters --------------------------------------------------------------------------------------------
    void SetFiltroConsulta(TReferenciaConsultaCalculo prFiltro);
    void SetFiltroSituacaoCol(TSituacaoFuncionario prSituacao, TTipoComboOrdenacao prOrdem);
    //! A situation item clicked: marked it gives its situation, a click that clears the mark every employee.
    void ClicaSituacao(const std::string &prItem);
    void spRetirarFiltroClick();
    void spFiltrarMouseLeave();
    void pmReferenciaAuxiliarClick();
    //! Escape outside the tree gives the tree the focus; false when the key is not taken.
    bool FormKeyDown(int prTecla, int prShift);

    // --- totals ---------------------------------------------------------------------------------------------
    virtual void pMontaBasesTotais();
    //! The grid's colours: earnings navy, discounts red, frozen parts cream and info background, zeros blank.
    void grGridMostraDado(TDAOFactory &prDados, const TColunaDBGrid &prColuna, TCelulaVisao &prCelula);
    void AjustaCamposNoGrid(int prLarguraGrade);
    void AjustaTotais();

    // --- state ----------------------------------------------------------------------------------------------
    std::unique_ptr<TDadosConsultaCalculo> FDadosCalculo;
    TListBases FListaBases;
    TValoresDep FValDep;
    bool FExibirRefAux = false;
    std::vector<std::string> FDicionario; //!< name=value lines
    TSituacaoFuncionario FSituacaoCol = TSituacaoFuncionario::tcTodosFuncionarios;
    TTipoComboOrdenacao FOrdemCol = TTipoComboOrdenacao::coCodigo;
    TConsultaGrupoDAO *FVerbasDAO = nullptr; //!< owned by the screen
    TReferenciaConsultaCalculo FFiltroConsulta = TReferenciaConsultaCalculo::rccMesAtual;
    //! The dictionary's value of a name; empty when absent.
    std::string Dicionario(const std::string &prNome) const;

    // --- controls -------------------------------------------------------------------------------------------
    TArvoreVisao tvGrupos;
    TDBGridCalculo grGrid;
    TMenuTela pmFiltro, pmFiltrosColaborador, pmOrdem, pmGrid;
    TBotaoTela spEditar, spFiltrar, spRetirarFiltro, spOrdem;
    bool spFiltrarDown = false;
    TPainelTexto pnProventos, pnDescontos, pnTotal, lbBFGTS, lbVFGTS, lbBINSS, lbVInss, lbBIRRF, lbVIRRF, lbSalario,
        lbBRais, lbBSalFam, lbVSalFam;
    TPainelTexto pnGProvento, pnGDesconto, pnPnTotal;
    int LarguraGrade = 900;
    //! The widths the discount panels and the earning panels take (those of their grid columns).
    int LarguraDescontos = 0, LarguraProventos = 0;
    //! The totals' amounts as summed (the labels show them).
    Currency wProventos, wDescontos, wINSS, wFGTS, wIRRF, wSalFam, wSalario;
    int wChaveEmp = 0, wChaveCol = 0, wChaveRef = 0;

protected:
    // --- the leaf's -----------------------------------------------------------------------------------------
    virtual void fOnFieldDisplay(TGroups &, const TGroupItem &, std::string &, TDAOFactory &) {}
    virtual void VerificaNodeParent(const TNoVisao &, TDAOFactory &, bool &) {}
    virtual TDadosConsultaCalculo *GetDadosConsultaCalculo() = 0;
    virtual std::vector<std::string> *GetDicionario() = 0;
    virtual void AfterCarregaVerbas(int, int, int, TListBases &) {}

private:
    void TestaDicionario() const;
    void MarcaSomente(TMenuTela &prMenu, const std::string &prItem);
    int ReferenciaDoFiltro(bool prZerada) const;
    TFiltrosConsultaCalculo FListaObj;
    std::vector<std::unique_ptr<TCampoTela>> FFiltrosProprios;
};

} // namespace folha
