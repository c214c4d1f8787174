#pragma once
// The line calculator of one acquisition period in the monthly vacation provision. The provision
// calculation values the period as a vacation starting this month (the principal line) and hands the
// period to this object, which fills the other lines: what was paid out of the period (stored
// vacations, the vacation items of the payrolls, the termination), the month's accrual, the
// adjustment against what was provisioned until last month, the revaluation of the paid amounts at the
// current pay, the balance, and the opening balance of an employee who enters the provision.
//
// The calculator owns nothing but the work lines of one operation: its lines live in the period's
// TDadosProvisaoFerias (except LFerPagoAntesPrimeiraProvisao, the calculation's), its data sets and
// the opening-balance cache belong to the calculation, which loads them before the employee. The
// calculation calls, in this order: pPagoRescisao, pCarregaFeriasPagasBases, pCarregaVerbasPagas,
// pCalculaPagoNovoSalario, pCalcula112Avos (twice: this month's rates, then last month's),
// pCalculaAcerto, pCalculaSaldo, pCalculaSaldoInicial.
//
// Every line carries eight amounts: vacation, one third, FGTS, INSS, other entities, CNAE/RAT,
// special-retirement RAT and PIS. Vacation, one third, FGTS and PIS are rounded to cents; the four
// INSS-based charges are cut.
//
// The class is defined across files, one per subject:
//   uCalcProvisaoFer.cpp         accrual, adjustment, revaluation of paid amounts, balance, CalculaINSS
//   uCalcProvisaoFerSaldo.cpp    the opening balance and its cache
//   uCalcProvisaoFerPagos.cpp    amounts paid by vacations, payroll items and terminations
#include "foundation/uClasses_Folha_Provisao.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <array>
#include <functional>
#include <map>
#include <string>

namespace folha {

class TCalculo_Ferias;
class TEmpCalc;
class TFeriasRefMGR;
class TPrepFNMGR;
class TProvisaoFeriasMGR;
class TRescisaoMGR;
class TSQLMGR;
class TTransColMGR;
class TVerbaRFEMGR;
struct TPerAqui;
struct TRefFerias;

namespace uCalcProvisaoFer {
//! The eight amounts of a vacation-provision line, in the order every loop over them follows.
inline constexpr std::array<const char *, 8> wArrayProperty = {"FERIAS", "UmTerco",  "FGTS",   "INSS",
                                                               "TERC_FPAS", "CNAE_RAT", "RATAPO", "PIS"};
//! Whether a revalued amount is rounded (true) or cut (false) to cents, in the same order.
inline constexpr std::array<bool, 8> wArrayArredonda = {true, true, true, false, false, false, false, true};
inline Currency Cem() { return Currency::FromUnits(100); }
//! The eight amounts of the current row of a stored-provision data set, in table order.
std::array<Currency, 8> ValoresGravados(TProvisaoFeriasMGR &prDados);
void AtribuiValores(TLinhaProvisaoFerias &prLinha, const std::array<Currency, 8> &prValores);
//! Copies the eight amounts of a line (0 for a missing one) into another.
void CopiaValores(TLinhaProvisaoFerias &prDestino, const TLinhaProvisaoFerias *prOrigem);
} // namespace uCalcProvisaoFer

//! The amount of a line named by its property ("FERIAS" ... "PIS", case ignored); an unknown name throws.
Currency &ValorProvisaoFerias(TLinhaProvisaoFerias &prLinha, const std::string &prProperty);
//! The same for reading; a missing line (nullptr) counts as 0.
Currency ValorProvisaoFerias(const TLinhaProvisaoFerias *prLinha, const std::string &prProperty);

//! Employer INSS of a base prValor at the employer rate prPercFun when the share prPercPBM (a percentage)
//! of it is relieved and pays the re-levy rate prPercReoneracao instead: the taxed part kept to four
//! decimals, the two taxes added and cut to the cent. Without relief it is the plain base × rate cut.
Currency CalculaINSS(Currency prValor, Currency prPercFun, Currency prPercPBM, Currency prPercReoneracao);

//! The value of a vacation month's items whose classification starts with prClassificacao.
Currency GetValorClassificacao(const TRefFerias &prRef, const std::string &prClassificacao);

//! Whether a company had any vacation-provision row before a month; one per company and month.
struct TObjControleSaldoInicial {
    int wEmpresa = 0;
    int wReferencia = 0;
    bool wExiste = false;
};
//! The cache of that answer, keyed "company.month"; the calculation owns it and clears it whenever it
//! reloads a company's parameters.
using TListaEmpresaSemProvisao = std::map<std::string, TObjControleSaldoInicial>;

//! The charge rates of a month as the provision calculation answers them (its cache of earlier months):
//! employer INSS after relief, CNAE/RAT, other entities, INSS without relief, relieved share of revenue
//! and re-levy rate, all percentages.
using TCarregaPercentualImpRef =
    std::function<void(int prRef, Currency &prPercINSS, Currency &prPercCNAE, Currency &prPercTerc,
                       Currency &prPercINSSSemDesoneracao, Currency &prPBM, Currency &prReoneracao)>;

// A property of the calculator: Nome() reads and SetNome(v) writes the field FNome.
#define FOLHA_PROP_PROVFER(Tipo, Nome)                                                                                 \
    Tipo Nome() const { return F##Nome; }                                                                              \
    void Set##Nome(Tipo prValor) { F##Nome = prValor; }

class TCalcProvisaoFer {
public:
    // --- fields, as the calculation wires them before the operations run --------------------------------
    Currency wValorAux2;                                          //!< scratch value
    TListaEmpresaSemProvisao *FListaEmpresaSemProvisao = nullptr; //!< the calculation's opening-balance cache
    TCalculo_Ferias *FDaoCalculoProvisao = nullptr; //!< the provision calculation: owner of the SQL managers
    TDadosProvisaoFerias *FDadosProvisao = nullptr;  //!< the period's provision data; owns the lines
    Currency FDiasSaldo;                             //!< days of entitlement to the period's end, paid days left out
    Currency FDiasPago;                              //!< days of the period already paid
    TLinhaProvisaoFerias *FLFerPagoNovoSal = nullptr; //!< paid amounts at the current pay (inside pCalculaPagoNovoSalario)
    TLinhaProvisaoFerias *FLFerPrinc = nullptr;        //!< 0: the whole vacation at this month's pay
    TLinhaProvisaoFerias *FLFer112 = nullptr;          //!< 4: the month's accrual
    TLinhaProvisaoFerias *FLFerPagoAnt = nullptr;      //!< 13: paid in earlier months
    TLinhaProvisaoFerias *FLFerPago = nullptr;         //!< 1: paid in total
    TLinhaProvisaoFerias *FLFerPagoRescisao = nullptr; //!< 2: paid at termination
    TLinhaProvisaoFerias *FLFerPagoMesRescisao = nullptr; //!< 16: paid at termination in the month
    TLinhaProvisaoFerias *FLFerSaldo = nullptr;            //!< 3: the balance
    TLinhaProvisaoFerias *FLFerSaldoInicial = nullptr;     //!< 12: the opening balance, when one is made
    TLinhaProvisaoFerias *FLFerPagoMes = nullptr;          //!< 11: paid in the month
    TLinhaProvisaoFerias *FLFerAcerto = nullptr;           //!< 5: the adjustment
    TLinhaProvisaoFerias *FLFerAcertoDesoneracao = nullptr; //!< 14: the adjustment caused by a change of rates
    TLinhaProvisaoFerias *FLFerAcertoPagto = nullptr;       //!< 8: the adjustment of paid amounts
    TLinhaProvisaoFerias *FLFerAcTransf = nullptr;          //!< 6: the adjustment of an employee transferred in
    TLinhaProvisaoFerias *FLFerAcPgTransf = nullptr;        //!< 9: its adjustment of paid amounts
    TLinhaProvisaoFerias *FLFerAcTransfEmp = nullptr;       //!< 7: never set; operations skip it
    TLinhaProvisaoFerias *FLFerAcPgTransfEmp = nullptr;     //!< 10: never set; operations skip it
    TProvisaoFeriasMGR *FDaoPagoMesProvisao = nullptr; //!< paid totals already provisioned (SelectTotalPagoProvisoes)
    TTransColMGR *FDAOTransEntrada = nullptr;          //!< transfers into the company
    TProvisaoFeriasMGR *FDAOFeriasSoma = nullptr;      //!< provision accumulated by period and line type
    TPrepFNMGR *FDAOPrepFN = nullptr;                  //!< cost-centre allocation of the month
    TVerbaRFEMGR *FDAOVerbasRFePagas = nullptr;        //!< paid vacation items
    TFeriasRefMGR *FDAOFeriasRefPagas = nullptr;       //!< paid vacation months
    TCalculo_Ferias *FSimulaCalculo = nullptr;         //!< vacation calculation for simulations
    TEmpCalc *FDAOEmp = nullptr;                       //!< company parameters of the month
    TRescisaoMGR *FDAORescisao = nullptr;              //!< termination items of the provision
    TRescisaoMGR *FDAORescisaoSemCalc = nullptr;       //!< terminations without a stored payroll
    TSQLMGR *FDAOGPSIND = nullptr;                     //!< employer charges declared on vacation per month
    TSQLMGR *FDAOPISIND = nullptr;                     //!< PIS declared per month
    TDateTime FDtTrans;                                //!< the contract's transfer date; 0 when none
    int FCodEmp = 0, FCodCol = 0;
    TPerAqui *FPeriodoAquisitivo = nullptr; //!< the period being provisioned (the calculation's)
    int FReferencia = 0;                    //!< month being provisioned (YYYYMM)
    Currency FPINSSEmp;                     //!< employer INSS rate of the month after relief
    Currency FPCNAEEmp;                     //!< CNAE/RAT rate with the FAP
    Currency FPTercEmp;                     //!< other entities
    Currency FPercRATAposent;               //!< special-retirement RAT
    TLinhaProvisaoFerias *FLFerPagoAntesPrimeiraProvisao = nullptr; //!< paid before the first provision month
    int FRefPrimeiraProvisao = 0;                                 //!< the company's first provision month
    int FAnoMesAtual = 0;                                         //!< the host's current month, 0 when not set
    TProvisaoFeriasMGR *FDAOFeriasAcPgtoAntes = nullptr; //!< payment adjustments since the termination
    Currency FPINSSEmpSemDesoneracao;                    //!< employer INSS rate without relief
    Currency FPercPBM;                                   //!< relieved share of revenue (percentage)
    Currency FPercReoneracao;                            //!< re-levy rate on the relieved share
    //! The rates of any month, through the provision calculation (its CarregaPercentualImpRef and cache).
    TCarregaPercentualImpRef FCarregaPercentualImpRef;

    // --- properties (the field's name without F) --------------------------------------------------------
    FOLHA_PROP_PROVFER(TListaEmpresaSemProvisao *, ListaEmpresaSemProvisao)
    FOLHA_PROP_PROVFER(TCalculo_Ferias *, DaoCalculoProvisao)
    FOLHA_PROP_PROVFER(TDadosProvisaoFerias *, DadosProvisao)
    Currency DiasSaldo() const { return FDiasSaldo; }
    void _SetDiasSaldo(Currency prValor) { FDiasSaldo = prValor; }
    Currency DiasPago() const { return FDiasPago; }
    void _SetDiasPago(Currency prValor) { FDiasPago = prValor; }
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerPagoNovoSal)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerPrinc)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFer112)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerPagoAnt)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerPago)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerPagoRescisao)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerPagoMesRescisao)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerSaldo)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerSaldoInicial)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerPagoMes)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerAcerto)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerAcertoDesoneracao)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerAcertoPagto)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerAcTransf)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerAcPgTransf)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerAcTransfEmp)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerAcPgTransfEmp)
    FOLHA_PROP_PROVFER(TProvisaoFeriasMGR *, DaoPagoMesProvisao)
    FOLHA_PROP_PROVFER(TTransColMGR *, DAOTransEntrada)
    FOLHA_PROP_PROVFER(TProvisaoFeriasMGR *, DAOFeriasSoma)
    FOLHA_PROP_PROVFER(TPrepFNMGR *, DAOPrepFN)
    FOLHA_PROP_PROVFER(TVerbaRFEMGR *, DAOVerbasRFePagas)
    FOLHA_PROP_PROVFER(TFeriasRefMGR *, DAOFeriasRefPagas)
    FOLHA_PROP_PROVFER(TCalculo_Ferias *, SimulaCalculo)
    FOLHA_PROP_PROVFER(TEmpCalc *, DAOEmp)
    FOLHA_PROP_PROVFER(TRescisaoMGR *, DAORescisao)
    FOLHA_PROP_PROVFER(TRescisaoMGR *, DAORescisaoSemCalc)
    FOLHA_PROP_PROVFER(TSQLMGR *, DAOGPSIND)
    FOLHA_PROP_PROVFER(TSQLMGR *, DAOPISIND)
    FOLHA_PROP_PROVFER(TDateTime, DtTrans)
    FOLHA_PROP_PROVFER(int, CodEmp)
    FOLHA_PROP_PROVFER(int, CodCol)
    FOLHA_PROP_PROVFER(TPerAqui *, PeriodoAquisitivo)
    FOLHA_PROP_PROVFER(int, Referencia)
    FOLHA_PROP_PROVFER(Currency, PINSSEmp)
    FOLHA_PROP_PROVFER(Currency, PCNAEEmp)
    FOLHA_PROP_PROVFER(Currency, PTercEmp)
    FOLHA_PROP_PROVFER(Currency, PercRATAposent)
    FOLHA_PROP_PROVFER(TLinhaProvisaoFerias *, LFerPagoAntesPrimeiraProvisao)
    FOLHA_PROP_PROVFER(int, RefPrimeiraProvisao)
    FOLHA_PROP_PROVFER(int, AnoMesAtual)
    FOLHA_PROP_PROVFER(TProvisaoFeriasMGR *, DAOFeriasAcPgtoAntes)
    FOLHA_PROP_PROVFER(Currency, PINSSEmpSemDesoneracao)
    FOLHA_PROP_PROVFER(Currency, PercPBM)
    FOLHA_PROP_PROVFER(Currency, PercReoneracao)

    // --- accrual, adjustment, revaluation and balance (uCalcProvisaoFer.cpp) ----------------------------
    //! Fills LFer112 from LFerPrinc: each amount ÷ prDiasTotal × prDiasDireito, the FGTS at prPercFGTS of
    //! the accrual's own vacation and third; all 0 when the period was lost in the month or prZerar112Avos.
    void pCalcula112Avos(bool prZerar112Avos, Currency prDiasTotal, Currency prDiasDireito, Currency prPercFGTS);
    //! Fills the adjustment (LFerAcerto, or LFerAcTransf for an employee transferred in) and the part of
    //! it a change of rates explains (LFerAcertoDesoneracao). prLFer112AvosAnt: the month's accrual at
    //! last month's rates; prLFerDobroMes: the principal's growth over the simulated previous month of the
    //! company's first provision month. Either may be nullptr.
    void pCalculaAcerto(TLinhaProvisaoFerias *prLFer112AvosAnt, TLinhaProvisaoFerias *prLFerDobroMes);
    //! Revalues the paid amounts at the current principal into LFerPago and LFerAcertoPagto, and moves
    //! what was written off in the month into LFerPagoMes.
    void pCalculaPagoNovoSalario();
    //! Fills LFerSaldo; a period that closes pays its balance out (LFerAcertoPagto), a period lost in the
    //! month writes it off (LFerAcerto).
    void pCalculaSaldo();

    // --- opening balance (uCalcProvisaoFerSaldo.cpp) -----------------------------------------------------
    //! For an employee with no accumulated provision: the opening-balance line in the company's first
    //! provision month, else the difference to his latest stored balance folded into LFerAcerto.
    void pCalculaSaldoInicial();
    //! One amount of the balance as it stood before this month's movements.
    Currency fValorSaldoInicial(const std::string &prProperty);
    //! Whether the company has any provision row before the month (cached per company and month).
    bool GetExisteProvisaoAnteriores(int prEmpresa, int prReferencia);

    // --- paid amounts (uCalcProvisaoFerPagos.cpp) --------------------------------------------------------
    //! Vacation and one third paid at the termination (the termination items of this period), or, after a
    //! termination stored earlier, what the provision's payment adjustments left.
    void pPagoRescisao(TDateTime prDataRescisao);
    //! The stored vacations of the period (their payroll months) with their FGTS and employer charges.
    void pCarregaFeriasPagasBases();
    //! The vacation and one-third items paid in the payrolls.
    void pCarregaVerbasPagas();
    //! Adds the employer charges of the current row of DAOGPSIND to a line; the columns are each amount's
    //! prefix followed by prCompNomeCampo ("FN").
    void pSomaInssPago(TLinhaProvisaoFerias *&prLinha, const std::string &prCompNomeCampo);
    //! An INSS value of month prReferencia brought to the relief of that month.
    Currency AplicarDesoneracao(Currency prValor, int prReferencia);
    //! The company pays neither other entities nor CNAE/RAT.
    bool GetIsIsentoFap(int prCodEmp, int prCodGPSSimples);

private:
    //! Target of the adjustment's rate split (CalculaAcertoTributacao): A is the adjustment line.
    void CalculaAcertoTributacao(TLinhaProvisaoFerias &prA, TLinhaProvisaoFerias *prLFer112AvosAnt,
                                 const std::string &prProperty, Currency prValor);
    //! Positions FDAOFeriasSoma on the period's accumulated principal (line 0, else the zeroed row 15).
    bool fPesquisaSoma();
    void GeraSaldoInicial();
    void GeraAcertoSemProvisaoMesAnterior();
    Currency GetSoma(const std::string &prProperty);
    Currency GetDesc(const std::string &prProperty);
    //! Employer charges of a paid month Y on an INSS base: declared (GPS rows) when the month has them and
    //! at most one vacation of the employee starts or ends in it, else computed at the given rates; then
    //! the month's PIS (declared, else the company's rate on the base, when prComPIS).
    void EncargosMesPago(TLinhaProvisaoFerias &prLinha, int prRef, Currency prBase, Currency prPercINSSSemDes,
                         Currency prPBM, Currency prReoneracao, Currency prPercTerc, Currency prPercCNAE,
                         bool prComPIS);
    //! Charges computed on a base at the given rates, added to the line.
    void EncargosCalculados(TLinhaProvisaoFerias &prLinha, Currency prBase, Currency prPercINSSSemDes, Currency prPBM,
                            Currency prReoneracao, Currency prPercTerc, Currency prPercCNAE);
    //! A paid vacation stored without its payroll months is simulated to split it by month.
    void SimulaFeriasSemReferencia();
    //! The rates of a month through the calculation; all 0 when the calculation gave no way to ask.
    void PercentuaisDoMes(int prRef, Currency &prPercINSS, Currency &prPercCNAE, Currency &prPercTerc,
                          Currency &prPercINSSSemDesoneracao, Currency &prPBM, Currency &prReoneracao);
    //! The termination data set holds a row of the employee.
    bool TemRescisao(TRescisaoMGR *prDados);
};

#undef FOLHA_PROP_PROVFER

} // namespace folha
