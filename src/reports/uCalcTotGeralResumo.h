#pragma once
// The general totals of the payroll summary in memory: companies, their service takers, the takers' cost
// centres and, under each cost centre, one value record per worker class. A payroll row is one pay item of
// one worker calculation: the tree takes the calculation's bases, guide FGTS and head counts once (per
// worker, per calculation) and the pay item's own amounts on every row.
#include "engine/uTipoComboCalc.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace folha {

//! The worker classes of the totals: 0 employees, 1 contributors, 2 self-employed, 3 (never filled), 4 others.
inline constexpr int ClassesTotais = 5;

//! One value record: the totals of a worker class of a group, or one payroll row on its way into the tree.
struct TTotalDados {
    int wEmpresa = 0, wFilial = 0;
    int wTipoTomador = 0; //!< -1 marks a row of the code-150 group
    int wTomador = 0, wCentroCusto = 0, wColaborador = 0;
    std::string wCodServico; //!< the branch code and the auxiliary reference of the row
    int wCodContTI = 0, wCompetencia = 0;
    int wTipoCol = 0;   //!< 0 employee, 1 self-employed
    int wClasseCol = 0; //!< class index 0..4
    int wCategoriaeSocial = 0;
    int wQuantidade = 0; //!< workers of the class (filled by the getters)
    // The Currency block, in its order.
    Currency wProventos, wDescontos, wLiquido, wLiquidoRes, wLiquidoTrans, wBaseINSS, wBaseINSS13, wBaseInss13Ind,
        wBaseIRRF, wValorIRRF, wValorIRAd, wValorIRFer, wBasePIS, wValorPis, wBaseGFIP, wValorGFIP, wBaseGFIP2,
        wValorGFIP2, wBaseGRRF, wValorGRRF, wBaseGRRF2, wValorGRRF2;
    Currency wPercPis;
    Currency wBaseGRRF8MesAnt, wValorGRRF8MesAnt;
    int wAtivos = 0, wAdmitidos = 0, wDemitidos = 0, wTransferidos = 0, wSitMaternidade = 0, wSitAcTrab = 0,
        wSitDoenca = 0, wSitMilitar = 0, wSitOutras = 0;
    Currency wBaseGRRF8Saldo, wValorGRRF810, wValorGRRF840, wValorGRRF8Total, wValorFGTSIndMes;
    Currency wPercMulta40, wPercMulta10;
    //! IRRF by the month it is paid in: the report month, an earlier one, a later one; of terminations.
    Currency wValorIrMes, wValorIrMesAnt, wValorIrMesPos, wValorIrResMes, wValorIrResMesPos;
    Currency wValorISS;
    int wReferencia = 0;
    TDateTime wDataPagamento, wDataPagamentoAd, wDataPagamentoFer;
    bool wRescisao = false, wTransferencia = false;
    Currency wValorGRRFMesPost, wBaseVerdeAmarelo;
    Currency wBaseGRRF2MesAnt, wValorGRRF2MesAnt, wBaseGRRF2Saldo, wValorGRRF210, wValorGRRF240, wValorGRRF2Total;
    Currency wValorCreditoTrabalhador, wValorCreditoTrabalhadorCont, wTotCredTrabResc;
    TTipoComboCalc wTipoCalc = TTipoComboCalc::ccTodos;
};

//! Adds the amounts and counts of prDados into prResult; the percentages are copied, identity left alone.
void pSomaTotal(TTotalDados &prResult, const TTotalDados &prDados);
//! Zeroes every amount, percentage and count; identity, quantity, dates and flags stay.
void pZeraValores(TTotalDados &prResult);

//! The nine head and situation counts of one node, per class index.
struct ContagensClasse {
    std::array<int, ClassesTotais> wAtivos{}, wAdmitidos{}, wDemitidos{}, wTransferidos{}, wSitAcTrab{},
        wSitMaternidade{}, wSitMilitar{}, wSitDoenca{}, wSitOutras{}, wQtdFun{};
    //! Adds the record's counts at its class and one worker to wQtdFun.
    void Soma(const TTotalDados &d, bool prContaFuncionario = true);
    //! Writes the counts of class c into the record.
    void Copia(int c, TTotalDados &d) const;
};

//! The termination-guide FGTS and worker credit a company or taker keeps once per worker calculation.
struct GuiaNo {
    Currency wBaseGRRF8MesAnt, wValorGRRF8MesAnt, wBaseGRRF8Saldo, wValorFGTSIndMes, wValorGRRF810, wValorGRRF840,
        wValorGRRF8Total, wPercMulta40, wPercMulta10, wValorGRRFMesPost;
    Currency wBaseGRRF2MesAnt, wValorGRRF2MesAnt, wBaseGRRF2Saldo, wValorGRRF210, wValorGRRF240, wValorGRRF2Total;
    Currency wValorCreditoTrabalhador, wValorCreditoTrabalhadorCont, wTotCredTrabResc;
    void SomaGuia(const TTotalDados &d);
    void SomaCredito(const TTotalDados &d);
    void CopiaGuia(TTotalDados &d) const;
    void CopiaCredito(TTotalDados &d) const;
};

class TTotCentroCusto {
public:
    int wCodCC = 0;
    std::set<std::string> wListaCol;              //!< worker calculations already taken in full
    std::set<std::string> wListaColQtd;           //!< workers already counted as heads
    std::map<int, TTotalDados> wTotalCentroCusto; //!< class index -> class totals
    ContagensClasse wContagens;

    void pAddDados(const TTotalDados &prDados);
    void pAddClasse(const TTotalDados &dados);
};

class TTotTomador {
public:
    int wCodTomador = 0;
    std::map<int, std::unique_ptr<TTotCentroCusto>> wListaCC;
    std::set<std::string> wListaColaborador, wListaContaCol;
    GuiaNo wGuia;
    ContagensClasse wContagens;

    void pAddDados(const TTotalDados &prDados);
    TTotalDados getTotCentroCusto(int prCentroCusto, int prClasse) const;
};

class TTotEmp {
public:
    int wCodEmp = 0;
    std::map<int, std::unique_ptr<TTotTomador>> wListaTomador;
    std::set<std::string> wListaColaborador, wListaContaCol;
    ContagensClasse wContagens, wContagens150; //!< the second holds the code-150 group's counts
    GuiaNo wGuia;

    void pAddDados(TTotalDados prDados);
    TTotalDados getTotClasse(int prClasse) const;
    TTotalDados getTotTomador(int prTomador, int prClasse) const;
    TTotalDados getTot150() const;
};

//! The root: the companies, and the payroll row being added (its fields, named as the loading fills them).
class TTotGeralEmp {
public:
    std::map<int, std::unique_ptr<TTotEmp>> wListaEmpresa;

    // --- the row being added ---------------------------------------------------------------------------
    int wEmpresa = 0, wFilial = 0, wTomador = 0, wTipoTomador = 0, wCentroCusto = 0, wColaborador = 0;
    std::string wCodServico;
    int wCodContTI = 0, wTipoCol = 0;
    int wClasseCol = 0; //!< here still the raw class group of the payroll row
    int wCategoriaeSocial = 0;
    int wAtivos = 0, wAdmitidos = 0, wDemitidos = 0, wTransferidos = 0, wSitAcTrab = 0, wSitMaternidade = 0,
        wSitMilitar = 0, wSitDoenca = 0, wSitOutras = 0;
    Currency wLiquido, wLiquidoRes, wLiquidoTrans, wProventos, wDescontos, wBaseINSS, wBaseINSS13, wBaseInss13Ind,
        wBaseIRRF, wValorIRRF, wValorIRAd, wValorIRFer, wBasePIS, wValorPis, wBaseGFIP, wValorGFIP, wBaseGFIP2,
        wValorGFIP2, wBaseGRRF, wValorGRRF, wBaseGRRF2, wValorGRRF2, wPercPis, wValorISS;
    Currency wBaseGRRF8MesAnt, wValorGRRF8MesAnt, wBaseGRRF8Saldo, wValorFGTSIndMes, wValorGRRF810, wValorGRRF840,
        wValorGRRF8Total, wPercMulta40, wPercMulta10;
    int wCompetenciaCalculo = 0, wReferencia = 0;
    TDateTime wPagamento, wPagamentoAd, wPagamentoFer;
    bool wRescisao = false, wTransferencia = false;
    Currency wValorGRRFMesPost, wBaseVerdeAmarelo;
    Currency wBaseGRRF2MesAnt, wValorGRRF2MesAnt, wBaseGRRF2Saldo, wValorGRRF210, wValorGRRF240, wValorGRRF2Total;
    Currency wValorCreditoTrabalhador, wValorCreditoTrabalhadorCont, wTotCredTrabResc;
    TTipoComboCalc wTipoCalc = TTipoComboCalc::ccTodos;

    //! Adds the row fields to the tree and clears them for the next row.
    void pAdd();
    void pAddDados(const TTotalDados &wDados);
    void pClearVar();

    TTotalDados getTotalEmpresa(int prEmpresa, int prClasse) const;
    TTotalDados getTotalTomador(int prEmpresa, int prTomador, int prClasse) const;
    TTotalDados getTotalTomador150(int prEmpresa) const;
    TTotalDados getTotalCentroCusto(int prEmpresa, int prTomador, int prCentroCusto, int prClasse, int prFilial) const;

    //! The class index of a raw class group (group 11 by the eSocial category).
    static int ClasseDoGrupo(int prGrupoClasse, int prCategoriaeSocial);
};

} // namespace folha
