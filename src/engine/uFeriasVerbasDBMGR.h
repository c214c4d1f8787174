#pragma once
// What the calculation reads of the employees' vacation and vouchers: the vacation pay items of each
// payroll month, the vacation records and their split by month, and the meal and transport vouchers
// counted for the competence.
#include "engine/uQRHF_EMP_TAPVALREFDB.h"
#include "engine/uQRHF_EMP_TAPVALTRANSDB.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBARFE_COLUNAS(C)                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, INIPERAQUISFE, "BDINIPERAQUISFE")                                                                          \
    C(INT, CODFE, "BDCODFE")                                                                                           \
    C(INT, REFFE, "BDREFFE")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(REAL, REFVRFE, "BDREFVRFE")                                                                                      \
    C(REAL, REFAUXVRFE, "BDREFAUXVRFE")                                                                                \
    C(REAL, VALVRFE, "BDVALVRFE")                                                                                      \
    C(BOOL, IGNREFAVRFE, "BDIGNREFAVRFE")                                                                              \
    C(BOOL, IGNREFVRFE, "BDIGNREFVRFE")                                                                                \
    C(BOOL, IGNVALVRFE, "BDIGNVALVRFE")                                                                                \
    C(BOOL, ALTINT, "BDALTINT")                                                                                        \
    C(INT, CODVERFN, "BDCODVERFN")                                                                                     \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                             \
    C(STR, COMPESP, "BDCOMPESP", 2000)                                                                                 \
    C(STR, FORMREF, "BDFORMREF", 2000)                                                                                 \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 2000)                                                                           \
    C(STR, FORMVAL, "BDFORMVAL", 2000)

//! The vacation pay items of a payroll month (QRHF_EMP_TVERBARFE): the share of each item of a vacation
//! (acquisition period BDINIPERAQUISFE, vacation code BDCODFE) that belongs to the payroll month BDREFFE,
//! with the normal payroll's item that shows it (BDCODVERFN). The vacation recording writes the rows;
//! the calculations, the averages and the vacation provision read them.
class TVerbaRFE : public TDAOFactory {
    FOLHA_TABELA(TVerbaRFE, TVERBARFE_COLUNAS)
};

class TVerbaRFEMGR : public tabela::TMgr<TVerbaRFEMGR, TVerbaRFE> {
    FOLHA_MGR(TVerbaRFEMGR, "QRHF_EMP_TVERBARFE", "tbVerbaRFe", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbasRefFerias)

public:
    //! The reader of the paid vacation items of the vacation provision (data set "tbVerbaRFe_Provisao").
    static TVerbaRFEMGR *CreateMgr_Provisao(TComponent *prOwner);
    //! Opens the empty write set of the vacation recording.
    void PrepareGravacao();

    //! The rows of the payroll month prRef (0: every month) of the employees of the conditions
    //! ("BDCODEMP = 1", "BDCODCOL = 2"; empty: no condition) whose vacation touches the month (its
    //! enjoyment starts or ends in it or covers it, or its allowance is paid in it), with the vacation's
    //! BDCALCA13FE and BDTEMPOSERVFE and the item's BDCLAVER, by company, employee, month and item.
    void Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef);
    //! One vacation's items month by month and its alimony per beneficiary, for display: BDCODVER,
    //! BDREFV, BDREFAUXV, BDVALV, the three frozen flags, BDORDEMDETALHE and the text BDDETALHE.
    //! prIniPerAquisFe is the acquisition start as a date ("2025-04-02").
    void Select_CalcFerias(int prEmp, int prCol, const std::string &prIniPerAquisFe, int prCodFe);
    //! The vacation items paid up to the month prRef (SP_FERIAS_PROVISAO): BDCODEMP, BDCODCOL,
    //! BDINIPERAQUISFE, BDREFFE (null for a vacation stored without its months), BDVALVRFE, BDCLAVER and
    //! BDTIPOCODVER.
    void Select_Provisao(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The vacation item rows (QRHF_EMP_TVERBAFE, with BDCLAVER) of the employees' vacations under the
    //! emergency-benefit rule of 2020 (enjoyed from 01/03/2020 on; the allowance kinds also when paid
    //! from 03/2020 on) that lack the benefit's one third: of the vacation (class 3.002), of the
    //! allowance (3.004, allowance days only), of doubled vacation (3.006, the vacation has a 3.005
    //! item) and of the doubled allowance (3.008, with a 3.007 item).
    void Select_VerbasFerias(const std::string &prEmp, const std::string &prCol);
    void Select_VerbasFeriasAbono(const std::string &prEmp, const std::string &prCol);
    void Select_VerbasFeriasDobro(const std::string &prEmp, const std::string &prCol);
    void Select_VerbasAbonoFeriasDobro(const std::string &prEmp, const std::string &prCol);

    //! Whether the vacation of the current row paid the 13th-salary advance; false when the loaded
    //! rows do not carry it (only Select_Calc does).
    bool GetCALCA13FE();
    //! The current row has no payroll month (a row of Select_Provisao).
    bool RefFeriasIsNull();

private:
    void SelectVerbasFe(const std::string &prEmp, const std::string &prCol, const std::string &prFerias,
                        const std::string &prSem, const std::string &prCom);
};

//! The vacation records of the employees (QRH_EMP_TFERIAS), read by column name: one row per
//! acquisition period and vacation code.
class TFeriasMGR : public tabela::TMgr<TFeriasMGR> {
    FOLHA_MGR(TFeriasMGR, "QRH_EMP_TFERIAS", "tbFerias", tabela::RHEmpresa)

public:
    //! The records of the employees of the conditions, by company, employee and period.
    void Select_Calc(const std::string &prCondEmp, const std::string &prCondCol);
    //! The acquisition periods of the employees of the conditions begun by the end of the month prReferencia,
    //! by company, employee and period (the records of Select_Calc).
    void Select_PeriodoAqu(const std::string &prCondEmp, const std::string &prCondCol, int prReferencia);
    //! The vacations of the employees of the conditions enjoyed in part from prDataIni to prDataFim:
    //! BDCODEMP, BDCODCOL, BDINIPERGOZOFE, BDFIMPERGOZOFE.
    void SelectFerRef(const std::string &prCondEmp, const std::string &prCondCol, TDateTime prDataIni,
                      TDateTime prDataFim);
};

#define TFERIASREF_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, INIPERAQUISFE, "BDINIPERAQUISFE")                                                                          \
    C(INT, CODFE, "BDCODFE")                                                                                           \
    C(INT, REFFE, "BDREFFE")                                                                                           \
    C(MONEY, DIASFERFE, "BDDIASFERFE")                                                                                 \
    C(MONEY, DIASABOFE, "BDDIASABOFE")                                                                                 \
    C(MONEY, DIASSINDFE, "BDDIASSINDFE")                                                                               \
    C(MONEY, DIASLICFE, "BDDIASLICFE")                                                                                 \
    C(MONEY, BASEINSSRFE, "BDBASEINSSRFE")                                                                             \
    C(MONEY, ALIQINSSRFE, "BDALIQINSSRFE")                                                                             \
    C(MONEY, VALORINSSRFE, "BDVALORINSSRFE")                                                                           \
    C(MONEY, BASEIRRFE, "BDBASEIRRFE")                                                                                 \
    C(MONEY, ALIQIRRFE, "BDALIQIRRFE")                                                                                 \
    C(MONEY, VALORIRRFE, "BDVALORIRRFE")                                                                               \
    C(MONEY, DIASFERDOBRFE, "BDDIASFERDOBRFE")                                                                         \
    C(MONEY, DIASABODOBRFE, "BDDIASABODOBRFE")                                                                         \
    C(MONEY, BASEIROUTRFE, "BDBASEIROUTRFE")                                                                           \
    C(MONEY, VALORIROUTRFE, "BDVALORIROUTRFE")                                                                         \
    C(MONEY, DEPIRRFE, "BDDEPIRRFE")                                                                                   \
    C(MONEY, BASEFGTSRFE, "BDBASEFGTSRFE")                                                                             \
    C(MONEY, VALORFGTSRFE, "BDVALORFGTSRFE")                                                                           \
    C(MONEY, BFGTS13RFE, "BDBFGTS13RFE")                                                                               \
    C(MONEY, FGTS13RFE, "BDFGTS13RFE")                                                                                 \
    C(MONEY, BRATAPORFE, "BDBRATAPORFE")

//! One payroll month of a vacation: its days (vacation, allowance, union holidays, paid leave, doubled)
//! and the vacation's INSS, IRRF, other incomes' IR, FGTS, the 13th salary's FGTS (first month only)
//! and the RAT base that fall in the month.
class TFeriasRef : public TDAOFactory {
    FOLHA_TABELA(TFeriasRef, TFERIASREF_COLUNAS)
};

//! The vacations split by payroll month (QRH_EMP_TFERIASREF): the calculation reads them, the vacation
//! recording writes them.
class TFeriasRefMGR : public tabela::TMgr<TFeriasRefMGR, TFeriasRef> {
    FOLHA_MGR(TFeriasRefMGR, "QRH_EMP_TFERIASREF", "tbFeriasRef", tabela::RHEmpresa)

public:
    //! Every month of the vacations of the employees of the conditions.
    void Select_Calc(const std::string &prCondEmp, const std::string &prCondCol);
    //! The vacation months of the employees of the conditions that fall in the month prRef (YYYYMM) of a
    //! one-off payment: the only month its INSS, IR and vacation days meet. The order is Select_Calc's.
    void Select_Calc_FolhaAvulsa(const std::string &prCondEmp, const std::string &prCondCol, int prRef);

    //! The reader of the paid vacation months of the vacation provision (data set "tbFeriasRef_Provisao").
    static TFeriasRefMGR *CreateMgr_Provisao(TComponent *prOwner);
    //! The stored vacations of the employees of the conditions whose enjoyment started by the end of the
    //! month prRef, each with its payroll months (BDREFFE null for a vacation stored without them) and
    //! the vacation's BDCODFE, bdinipergozofe, bdfimpergozofe and BDREFFIMFE (the month its enjoyment
    //! ends), ordered and searchable by company, employee and acquisition start.
    void Select_Provisao(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The current row has no payroll month.
    bool RefFeriasIsNull() { return FN("BDREFFE").IsNull(); }
};

} // namespace folha
