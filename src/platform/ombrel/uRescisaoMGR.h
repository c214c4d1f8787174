#pragma once
// The terminations of the contracts (QRH_EMP_TRESCISAO, one per contract, its kind in QRH_BASE_TPREPRESC:
// BDTIPOMOV 1 is a transfer) as the calculations read them: the termination of each contract of a
// selection, the stored pay items of the terminations of a period (the normal payroll of the
// termination month holds them) and the terminations that have no stored payroll yet.
//
// The company and employee conditions are SQL conditions on BDCODEMP and BDCODCOL made by the calling
// code (as every calculation's selection writes them, "" for none); no outside text reaches them.
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TRescisaoMGR : public tabela::TMgr<TRescisaoMGR> {
    FOLHA_MGR(TRescisaoMGR, "QRH_EMP_TRESCISAO", "tbRescisao", tabela::RHEmpresa)

public:
    //! The terminations of the employees of the conditions with their kind (BDDESCPRES, BDTIPOMOV);
    //! with prAteReferencia only those whose termination day is not after the end of the month prReferencia.
    //! Ordered and searchable by company and employee.
    void Select_Calculo(const std::string &prEmpresa, const std::string &prColaborador, int prReferencia,
                        bool prAteReferencia);

    //! The terminations of the employees of the conditions as a month's calculation reads them (the rows of
    //! Select_Calculo): with prAteReferencia those of the month and those terminated earlier whose notice
    //! projection (BDPROJECAOAVISO) still reaches the month.
    void Select_CalculoComProjecao(const std::string &prEmpresa, const std::string &prColaborador, int prReferencia,
                                   bool prAteReferencia);
    //! The employee's termination before the month prReferencia whose notice projection ends in it (the rows of
    //! Select_Calculo; the set stands on it); with prComCalculo only when the normal payroll of the
    //! termination month is stored. False when there is none.
    bool Search_Calc_ProjecaoAviso(int prCodEmp, int prCodCol, int prReferencia, bool prComCalculo);
    //! The employee's termination (the rows of Select_Calculo) whose month is not after prReferencia (0: any
    //! month), with BDDATAEFEITOHAUM, the effect date of the latest salary raise up to the end of its notice
    //! projection (null without projection or raise). The set stands on it; false when there is none.
    bool Search_Calc_Ind2(int prCodEmp, int prCodCol, int prReferencia);

    //! The pay items of the terminations of the employees of the conditions whose termination month is not
    //! after prAnoMes (with prApenasAno, also not before January of prAnoMes's year): one row per item of
    //! the normal payroll stored for the termination month, with the item's classification and
    //! incidences of that month (BDCLAVER, BDTIPOCODVER, BDINSSVER, BDPISVER, BDFGTSVER), the payroll month
    //! BDREFFN, the month it was paid BDREFPGTO, the termination's month BDREFRESCISAO and day
    //! BDDATARESCISAO, its kind BDTIPOMOV (1 a transfer) and the GRRF mode of its preparation BDGRRFPRES
    //! (1 the GRRF is issued, 2 the SEFIP export is issued in the GRRF). With prComDetalhe an item kept
    //! with detail lines gives one row per detail line (its value, and its order BDORDEMDETALHE: the start
    //! of the acquisition period of a vacation detail). prRefCalc is the calculation's month, which the
    //! rows do not depend on. The rows of one employee follow each other (ordered by company, employee,
    //! payroll month and item).
    void Select_Provisao(const std::string &prCodEmp, const std::string &prCodCol, int prRefCalc, int prAnoMes,
                         bool prApenasAno, bool prComDetalhe);

    //! The employees of the conditions whose termination falls in the month prRefCalc and who have no
    //! normal payroll stored for it (the termination was not calculated): BDCODEMP, BDCODCOL, REFRESCISAO,
    //! BDDATARESCISAO. prAteMes: the terminations of that month or earlier (an employee dismissed before
    //! the month is still provisioned while last month left him a balance).
    void Select_ProvisaoSemCalculo(const std::string &prCodEmp, const std::string &prCodCol, int prRefCalc,
                                   bool prAteMes = false);

    //! Stands on the employee's first row; false when the loaded rows have none of his.
    bool SearchCol(int prCodEmp, int prCodCol);

    int GetCODEMP() { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() { return FN("BDCODCOL").AsInteger(); }
    TDateTime GetDATARESCISAO() { return FN("BDDATARESCISAO").AsDateTime(); }
    //! The termination month (YYYYMM); the month of the termination day when the contract's row has none.
    int GetREFRESCISAO() { return FN("BDREFRESCISAO").AsInteger(); }
    int GetCODPRES() { return FN("BDCODPRES").AsInteger(); }
    //! 1 when the termination is a transfer to another contract.
    int GetTIPOMOV() { return FN("BDTIPOMOV").AsInteger(); }
    TDateTime GetDATAPAGRESCISAO() { return FN("BDDATAPAGRESCISAO").AsDateTime(); }
    TDateTime GetPROJECAOAVISO() { return FN("BDPROJECAOAVISO").AsDateTime(); }
    // What the HomologNet export reads of the termination (its own statement loads these columns).
    //! The termination indemnifies the weekly rest.
    bool GetDESCANSOINDENIZADO_Bool() { return tabela::TextoParaBool(FN("BDDESCANSOINDENIZADO").AsString()); }
    //! The employee was released from working the notice.
    bool GetDISPAVPREVRESC_Bool() { return tabela::TextoParaBool(FN("BDDISPAVPREVRESC").AsString()); }
    //! The employee proved a new job during the notice.
    bool GetNOVOEMPRESC_Bool() { return tabela::TextoParaBool(FN("BDNOVOEMPRESC").AsString()); }
    //! The termination settles the FGTS of the month before.
    bool GetCALCFGTSMESANT_Bool() { return tabela::TextoParaBool(FN("BDCALCFGTSMESANT").AsString()); }
    //! The alimony percentages on the termination amounts and on the FGTS.
    Currency GetPERTRCTRESC() { return FN("BDPERTRCTRESC").AsCurrency(); }
    Currency GetPERFGTSRESC() { return FN("BDPERFGTSRESC").AsCurrency(); }
};

} // namespace folha
