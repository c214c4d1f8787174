#pragma once
// The worker of one employee's monthly 13th-salary provision. The provision calculation computes the
// principal line (the 13th salary of the year and its charges for the months counted so far) and then
// hands the employee to this object, which fills the other lines: what was paid against the provision
// (advance, 13th payroll, termination), the month's twelfth, the adjustments and the balance.
//
// The worker owns nothing: its lines live in the employee's TDadosProvisao13 and its data sets belong
// to the calculation, which loads them before the employee. The calculation calls, in this order:
// pPagoRescisao, pPagoMesAd13, pPagoMes13, AjustaPagoNaComplementar, pCalculo112Avos,
// pCalculoAcerto, pCalculoAcertoPagamento, pCalculaSaldo.
//
// The class is defined across files, one per subject:
//   uCalcProvisao13.cpp          the twelfth, the complementary run, balances, CalculaINSS
//   uCalcProvisao13Pagos.cpp     amounts paid by the advance, the 13th payroll and terminations
//   uCalcProvisao13Acertos.cpp   accrual and payment adjustments
#include "foundation/uClasses_Folha_Provisao.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <array>
#include <string>

namespace folha {

class TAd13SalarioMGR;
class T13SalarioMGR;
class TCalculo;
class TEmpCalc;
class TFichaRaisMGR;
class TPrepFNMGR;
class TProvisao13MGR;
class TRescisaoMGR;
class TSQLMGR;
class TTransColMGR;

//! The seven amounts of a provision line, in the order every loop over them follows.
inline constexpr std::array<const char *, 7> wArrayProperty = {"DTSalario", "FGTS",     "INSS", "TERC_FPAS",
                                                                "CNAE_RAT",  "RATAPO", "PIS"};
//! The stored provision's column of each amount, in the same order.
inline constexpr std::array<const char *, 7> wCampoTabela = {"bdvlr13salp13", "bdfgtsp13",   "bdinssp13", "bdtercfpasp13",
                                                             "bdcnaeratp13",  "bdratapop13", "bdpisp13"};

//! The amount of a line named by its property ("DTSalario" ... "PIS"); an unknown name throws.
Currency &ValorProvisao13(TLinhaProvisao13 &prLinha, const std::string &prProperty);
Currency ValorProvisao13(const TLinhaProvisao13 *prLinha, const std::string &prProperty);

//! Employer INSS on a base with the relief share taken out: the base × (100 − share) / 100 when the
//! share is above zero, times the rate, cut to the cent.
Currency CalculaINSS(Currency prBase, Currency prPerc, Currency prPercPBM);

class TCalcProvisao13 {
public:
    // --- lines (owned by FDadosProvisao13; nullptr while the kind has no line) ----------------------
    TDadosProvisao13 *FDadosProvisao13 = nullptr;
    TLinhaProvisao13 *FL13Princ = nullptr;
    TLinhaProvisao13 *FL13Pago = nullptr;
    TLinhaProvisao13 *FL13PagoAd13 = nullptr;
    TLinhaProvisao13 *FL13Pago13Sal = nullptr;
    TLinhaProvisao13 *FL13PagoRescisao = nullptr;
    TLinhaProvisao13 *FL13Saldo = nullptr;
    TLinhaProvisao13 *FL13112 = nullptr;
    TLinhaProvisao13 *FL13Acerto = nullptr;
    TLinhaProvisao13 *FL13AcTransf = nullptr;
    TLinhaProvisao13 *FL13AcTransfEmp = nullptr;
    TLinhaProvisao13 *FL13AcertoPagto = nullptr;
    TLinhaProvisao13 *FL13AcPgTransf = nullptr;
    TLinhaProvisao13 *FL13AcPgTransfEmp = nullptr;
    TLinhaProvisao13 *FL13PagoMes = nullptr;
    TLinhaProvisao13 *FL13SaldoInicial = nullptr;
    TLinhaProvisao13 *FL13PagoMesAd13 = nullptr;
    TLinhaProvisao13 *FL13PagoMes13Sal = nullptr;
    TLinhaProvisao13 *FL13PagoMesRescisao = nullptr;
    TLinhaProvisao13 *FL13AcertoTributacao = nullptr;

    // --- identity and calendar ------------------------------------------------------------------------
    int FCodEmp = 0, FCodCol = 0;
    int FAnoCalc = 0;             //!< year of the provision
    int FReferencia = 0;          //!< the provision's month, YYYYMM
    int FRefPrimeiraProvisao = 0; //!< the company's first provision month, capped at the calculation month
    TDateTime FDtTrans;           //!< empty (0) unless the employee's termination is a transfer

    // --- rates (20.0 is 20 %) ---------------------------------------------------------------------------
    double FPINSSE = 0;            //!< employer INSS rate of the previous month
    double FPINSSEmp = 0;          //!< the month's employer INSS rate after the relief rules
    double FPINSSEmpOriginal = 0;  //!< the company's rate before them
    double FPTercEmp = 0;          //!< third parties
    double FPCNAEEmp = 0;          //!< RAT adjusted by FAP (zero for an exempt company)
    double FPercRATAposent = 0;    //!< additional RAT for special retirement
    Currency FPercPBM, FPercPBMAnt; //!< share of revenue under the payroll relief, this and the previous month

    // --- bases of the principal line and run totals -----------------------------------------------------
    Currency FBaseINSSN, FBaseINSSPBM;
    Currency FBaseINSSNTotal, FBaseINSSPBMTotal, FValINSSTotal, FBaseTercTotal, FValTercTotal, FBaseRATTotal,
        FValRATTotal, FBaseRATAPOTotal, FValRATAPOTotal;

    // --- flags -------------------------------------------------------------------------------------------
    bool FCalcAcertoPagamento = false;
    bool FCalcAcPgtoSemCalcResc = false;
    bool FGPSVerbaMaternidade = false;
    bool FDCTFWEB = false;

    // --- data sets of the calculation (not owned) ----------------------------------------------------------
    TProvisao13MGR *FDAO13Soma = nullptr; //!< stored sums of earlier provisions by line kind
    TProvisao13MGR *FDAO13Pago = nullptr; //!< stored total paid in earlier months
    TPrepFNMGR *FDAOPrepFN = nullptr;
    TTransColMGR *FDAOTransEntrada = nullptr;
    TAd13SalarioMGR *FDAOAd13Salario = nullptr;
    TAd13SalarioMGR *FDAOAd13SalarioSit = nullptr;
    T13SalarioMGR *FDAO13Salario = nullptr;
    T13SalarioMGR *FDAO13SalarioSit = nullptr;
    TFichaRaisMGR *FDAOAd13FichaRais = nullptr;
    TSQLMGR *FDAOGPSIND = nullptr;
    TSQLMGR *FDAOPISIND = nullptr;
    TSQLMGR *FDAOGPS = nullptr; //!< free statement of the termination GPS
    TRescisaoMGR *FDAORescisaoProv = nullptr;
    TRescisaoMGR *FDAORescisaoSemCalc = nullptr;
    TEmpCalc *FDAOEmp = nullptr;
    TCalculo *FDaoCalculoProvisao = nullptr; //!< for the contract's FGTS percentage

    // --- paid amounts (uCalcProvisao13Pagos.cpp) -----------------------------------------------------------
    void pPagoRescisao(int &prM13Prop, TDateTime prDataTransf);
    void pPagoMesAd13(bool prCC, Currency prTempoTotal, Currency &prValAd13);
    void pPagoMes13(bool prCC, Currency prTempoTotal, Currency &prValAd13);
    void pSomaInssPago(TLinhaProvisao13 *&prClasse, const std::string &prCompNomeCampo,
                       const std::string &prCampoDiminuir);

    // --- twelfth, complementary run and balances (uCalcProvisao13.cpp) -------------------------------------
    void AjustaPagoNaComplementar(bool prComplementar);
    void pCalculo112Avos(int prM13Prop, int prM13PropInss, int prM13PropFGTS, int prM13PropPis);
    void pCalculaSaldo();
    void pCalculaSaldoInicial();
    Currency fValorSaldo(const std::string &prProperty);
    Currency fValorSaldoInicial(const std::string &prProperty);

    // --- adjustments (uCalcProvisao13Acertos.cpp) --------------------------------------------------------------
    void pCalculoAcerto(bool prCC, bool prComplementar, TLinhaProvisao13 *prL13112AvosAnt,
                        TLinhaProvisao13 *prL13AcertoPP);
    void pCalculoAcertoPagamento(bool prCC, bool prComplementar);
    bool fPesquisaAcerto(bool prCC);
    bool fPesquisaAcertoPagamento(bool prCC);
    Currency fValorAcertoPagamento(const std::string &prProperty, Currency prValor, bool prSemAfastamento);
    bool GetIsIsentoFap(int prCodEmp, int prCodGPSSimples);
};

} // namespace folha
