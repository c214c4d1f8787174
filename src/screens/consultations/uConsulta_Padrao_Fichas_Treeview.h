#pragma once
// The base of the record-card consultations: a tree of companies, the card rows of the selected company
// in a data grid, one or two totals lines under it ("TOTAL", "TOTAL 13º") and a panel stating the filter
// (company, employee, year). The leaf supplies the queries and the data sets whose columns are totalled.
#include "platform/jovcomp/uInconsistencias.h"
#include "screens/consultations/uPadrao_Filtro_Fichas.h"
#include "screens/controls/uDBGridCalculo.h"
#include "screens/controls/uFieldsContainerFolha.h"
#include "screens/kit/uConsultaGrupoDAO.h"
#include "screens/kit/uControlesTela.h"
#include "screens/kit/uTela.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TfrConsulta_Padrao_Fichas_Treeview : public TTela {
public:
    explicit TfrConsulta_Padrao_Fichas_Treeview(TComponent *prOwner = nullptr);
    ~TfrConsulta_Padrao_Fichas_Treeview() override;
    std::string ClassName() const override { return "TfrConsulta_Padrao_Fichas_Treeview"; }

    //! The start values (the host's company and year), the hook, the filter panel, the group events.
    void FormCreate();
    void FormShow();

    void SetDAOFactory_Totais(TDAOFactory *prDAO) { FDAOTotais = prDAO; }
    void SetDAOFactory_Totais13(TDAOFactory *prDAO) { FDAOTotais13 = prDAO; }
    void SetFieldsContainer_Totais(const TFieldsContainerFolha *prContainer) { FContainerTotais = prContainer; }
    void SetFieldsContainer_Totais13(const TFieldsContainerFolha *prContainer) { FContainerTotais13 = prContainer; }
    //! A year above 0: that year's January to December; otherwise no period.
    void SetRefs(int prAno);
    void SetLoadGroups(bool prValue) { FDAOFactory->FLoadGroups = prValue; }
    void SetFiltro_ON();
    void SetFiltro_OFF();
    //! One level, the companies.
    void setGroups(TGroups &AItems, std::string &AGroupSQL);
    virtual void setGroupSQL(const TGroups &) {}
    TDBGridCalculo &GetGrid() { return grGrid; }
    //! Selects a company's node: the leaf's rows, then the totals; false for an unknown key.
    bool SelecionaNo(const std::string &prChave);

    void spFiltrarClick();
    void spRetirarFiltroClick();
    //! The dialog closed: the consultation is enabled again and the dialog freed.
    void FiltroFechado();

    // --- totals ---------------------------------------------------------------------------------------------
    void AjustaColunasTotais();
    void ZeraTotais();
    void MontaTotais();

    // --- state ----------------------------------------------------------------------------------------------
    int FCodEmp = 0;
    std::string FNomeEmp;
    int FCodCol = 0;
    std::string FNomeCol;
    int FRefInicial = 0, FRefFinal = 0;
    uint8_t FTipoFiltro = 1; //!< 0 no period, 1 a year, 2 an acquisition period
    int FCodEmpSel = 0, FCodColSel = 0;
    TDAOFactory *FDAOTotais = nullptr, *FDAOTotais13 = nullptr;
    const TFieldsContainerFolha *FContainerTotais = nullptr, *FContainerTotais13 = nullptr;
    std::string wRefMicro, wCompIni, wCompFim;
    bool wPodeMontarTreewiew = false;
    std::unique_ptr<TfrPadrao_Filtro_Fichas> wFrFiltroFichas;

    // --- controls -------------------------------------------------------------------------------------------
    TArvoreVisao tvGrupos;
    TConsultaGrupoDAO *FDAOFactory = nullptr; //!< owned by the screen
    TDBGridCalculo grGrid;
    bool pnBottomVisible = false, sgeTotais13Visible = false;
    std::vector<TCelulaVisao> sgeTotais, sgeTotais13;
    TPainelTexto pnFiltro;
    TInconsistencias_JOV Inconsistencias_JOV_Ficha;
    TBotaoTela spEditar, spFiltrar, spRetirarFiltro;
    std::string CaptionArvore = "Lista de informações";

    // --- the leaf's -----------------------------------------------------------------------------------------
    virtual void AfterAtribuiReferencias(int &, int &) {}
    virtual void pLimpaGrid() {}
    virtual void pSetGroupsInTreeview() {}

protected:
    //! Builds the company tree from a select of BDCODEMP and BDNOMEMP and selects the first company.
    void MontaArvore(const std::string &prSql);

private:
    void pBeforeOnGroupSql() { Inconsistencias_JOV_Ficha.Clear(); }
    void pAfterOnGroupSql();
    void ZeraLinha(std::vector<TCelulaVisao> &prLinha, TDAOFactory *prDAO, const TFieldsContainerFolha *prContainer);
    void SomaLinha(std::vector<TCelulaVisao> &prLinha, TDAOFactory *prDAO, const TFieldsContainerFolha *prContainer,
                   const std::string &prRotulo);
    void RotulaLinha(std::vector<TCelulaVisao> &prLinha, const std::string &prRotulo);
};

} // namespace folha
