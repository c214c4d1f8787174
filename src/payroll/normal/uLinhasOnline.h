#pragma once
// What the re-posting of every stored payroll kind reads alike: the FGTS expressions of its select and
// the fields of the calculation row (RC) common to the kinds.
#include "payroll/normal/uFolhaNormalDBMGR.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace folha {

//! The RC row's company, employee, name, month (BDREF), net pay, class, termination date (dismissed in
//! the month when set), transfer and FGTS return type; the other fields are left as they were.
void LeLinhaCalculoOnline(TDAOFactory &prRC, TLinhaCalculoOnline &prLinha);

//! Opens what the re-posting of a termination reads besides the stored payroll: the employee's FGTS of
//! the month before (bdref, bdtipo, bdvalorfgts_ant, bdvalorfgtsfe_ant, bdvalorfgts13_ant) and the
//! 13th-salary FGTS the termination takes back (as TRHCOLAB_CONTR::SelectValoresFGTSEstornoRescisao).
void AbreLinhasFGTSRescisaoOnline(TDAOFactory &prMesAnterior, TDAOFactory &prEstorno, int prCodEmp, int prCodCol,
                                  int prRef);
//! The rows of a reversal data set (RCE).
std::vector<TLinhaEstornoFGTSOnline> LeLinhasEstornoOnline(TDAOFactory &prEstorno);
//! The rows of the re-posting's previous-month data set (RCA).
std::vector<TLinhaMesAnteriorOnline> LeLinhasMesAnteriorOnline(TDAOFactory &prMesAnterior);
//! The rows of the current calculation's items (RCV) that are posted: a value, and an item the register
//! does not mark as not posted (BDCONTABILIZAVER).
std::vector<TLinhaVerbaOnline> LeLinhasVerbasOnline(TDAOFactory &prVerbas);
//! The calculated items with a value, as the posting reads them (with prSoContabilizaveis, only the
//! items the register posts).
std::vector<TLinhaVerbaOnline> LinhasVerbasComValorOnline(const TVerbasCalc &prVerbas, bool prSoContabilizaveis);

//! The deletions of the re-posting's link rows, one statement per table: the company's rows of the
//! period's condition prPeriodo (" and ..."), and only the employee's when the manager re-posts one.
std::vector<std::string> ScriptDeleteIntermediariosOnline(const TCalculoPadraoMGR &prMgr,
                                                          std::initializer_list<const char *> prTabelas, int prCodEmp,
                                                          const std::string &prPeriodo);
//! The period's condition on a month column (YYYYMM): from the start's month, to the end's when given.
std::string PeriodoMesesOnline(const std::string &prColuna, TDateTime prDataIni, TDateTime prDataFim);
//! The period's condition on the payment date BDREFFC (YYYYMMDD): from the start, to the end when given.
std::string PeriodoPagamentoOnline(TDateTime prDataIni, TDateTime prDataFim);

//! The net pay's entry of the employee's class on the date: a transfer's (LIQTRANS) or else a
//! termination's (LIQRESC) when dismissed in the month, the month's (LIQFN) when those have no account.
const TConf_Online_Lista *ContaLiquidoOnline(TCONF_CONTAS_ONLINEMGR &prConf, const TLinhaCalculoOnline &prRC,
                                             TDateTime prData);
//! An item's entry by its classification on the date: a termination's (02.004.000000002.) when dismissed
//! in the month, the month's (02.004.000000001.) when that has no account.
const TConf_Online_Lista *ContaVerbaOnline(TCONF_CONTAS_ONLINEMGR &prConf, bool prDemitidoNoMes, TDateTime prData,
                                           const std::string &prClassificacao);

//! What a convocation's termination posts besides its own deposits, read from its calculation: the FGTS
//! balance, the 13th-salary FGTS the guide takes back and, when the termination pays the previous month's
//! FGTS, that month's bases of the run (a normal calculation's; they may hold other employees too).
void LeFGTSRescisaoDoCalculo(TCalculo &prCalculo, TLinhaCalculoOnline &prRC,
                             std::vector<TLinhaEstornoFGTSOnline> &prEstornos,
                             std::vector<TLinhaMesAnteriorOnline> &prMesAnterior);

//! Sets a history token of the posting being built.
using TDefineTokenOnline = std::function<void(const std::string &prNome, const std::string &prValor)>;
//! Posts one FGTS amount of the kind: its link row carries prVinculo (BDFORMULA); no configuration or a
//! value of 0 posts nothing; prPrefixo goes before the history complement.
using TLancaFGTSOnline = std::function<void(const std::string &prVinculo, const TConf_Online_Lista *prConf,
                                            Currency prValor, const std::string &prPrefixo)>;

//! What one payroll kind's guide postings say and where they find their entries: the normal payroll's
//! texts and plain lookups unless told otherwise.
struct TRegraFGTSRescisaoGRRF {
    std::string TextoFolha = "folha normal (GRRF)";
    std::string TextoFerias = "férias folha (GRRF)";
    std::string Texto13 = "13º salário rescisão (GRRF)";
    std::string SufixoMulta; //!< after "multa rescisória N%"
    //! When set, the 10 % fine is also due only when this date (the payment) falls before 2020.
    TDateTime DataMulta10;
    //! When set, finds the guide's entry of a key (kind tcoFGTSGRRF) in place of the plain lookup.
    std::function<const TConf_Online_Lista *(const std::string &prChave)> Entrada;
};

//! The FGTS postings of a termination whose FGTS goes to the GRRF (type 1 or 2), alike for every payroll
//! kind: the 40 % fine (and the 10 % one, due before 2020) on the month's deposits, the reversals and the
//! balance; the month's deposits to the guide; each 13th-salary FGTS already deposited taken out of its
//! monthly entry and into the guide; and, when the termination pays the previous month's FGTS, that
//! month's deposits taken out likewise. The reversals look their keys up in prConfEstorno on
//! prDataEstorno; every posting is dated by the caller. Leaves "*REF" at the row's month. The fines are
//! taken on prFGTSMesMulta when given (a convocation split among service takers: the deposits of all its
//! shares, posted with the first), else on the row's own deposits; no rate, no fine.
void ContabilizaFGTSRescisaoGRRF(const TLinhaCalculoOnline &prRC,
                                 const std::vector<TLinhaEstornoFGTSOnline> &prEstornos,
                                 const std::vector<TLinhaMesAnteriorOnline> &prMesAnterior,
                                 TCONF_CONTAS_ONLINEMGR &prConf, TCONF_CONTAS_ONLINEMGR &prConfEstorno,
                                 TDateTime prData, TDateTime prDataEstorno, const TDefineTokenOnline &prToken,
                                 const TLancaFGTSOnline &prLanca, std::optional<Currency> prFGTSMesMulta = std::nullopt,
                                 const TRegraFGTSRescisaoGRRF &prRegra = {});

//! The GRRF postings of one share of a termination split among service takers, alike for every payroll
//! kind stored per taker: the first share posts what is the employee's (the fines on prFGTSMulta, the
//! deposits of all the shares, the balance, the 13th-salary reversals and the previous month's FGTS) with
//! its own deposits to the guide; each later share posts its own deposits to the guide only.
void ContabilizaFGTSRescisaoGRRFParcela(const TLinhaCalculoOnline &prRC, bool prPrimeiro, Currency prFGTSMulta,
                                        const std::vector<TLinhaEstornoFGTSOnline> &prEstornos,
                                        const std::vector<TLinhaMesAnteriorOnline> &prMesAnterior,
                                        TCONF_CONTAS_ONLINEMGR &prConf, TCONF_CONTAS_ONLINEMGR &prConfEstorno,
                                        TDateTime prData, TDateTime prDataEstorno, const TDefineTokenOnline &prToken,
                                        const TLancaFGTSOnline &prLanca, const TRegraFGTSRescisaoGRRF &prRegra = {});

} // namespace folha
