#pragma once
// The transfers of employees between contracts (QRH_EMP_TTRANSCOL): the origin contract
// (BDCODEMPORIG, BDCODCOLORIG), the contract the person went to (BDCODEMPDEST, BDCODCOLDEST), the kind
// of transfer BDCODPTRAN and its day BDDATATRF.
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TTransColMGR : public tabela::TMgr<TTransColMGR> {
    FOLHA_MGR(TTransColMGR, "QRH_EMP_TTRANSCOL", "tbTransCol", tabela::RHEmpresa)

public:
    //! The transfers into the contracts of the conditions (SQL conditions on BDCODEMP and BDCODCOL made
    //! by the calling code, read as the destination contract; "" for none) whose day falls in the month
    //! prRefCalc: the employees who arrived by transfer in that month. Ordered and searchable by
    //! BDCODEMPDEST;BDCODCOLDEST.
    void Select_Provisao(const std::string &prCodEmp, const std::string &prCodCol, int prRefCalc);
    //! The transfers out of and into the company (prAux is kept for the callers' shape), with the origin
    //! (BDCODEMPORIG, BDCODCOLORIG, BDDATATRFORIG), the destination (BDCODEMPDEST, BDCODCOLDEST,
    //! BDDATATRFDEST) and the destination again as the contract that arrived (BDCODEMP, BDCODCOL,
    //! BDDATATRFCOL).
    void Select_Calc_Ind_Novo(int prCodEmp, int prAux);
    //! Stands on the transfer into that contract; false when there is none among the loaded rows.
    bool SearchDestino(int prCodEmp, int prCodCol);

    int GetCODEMPORIG() { return FN("BDCODEMPORIG").AsInteger(); }
    int GetCODCOLORIG() { return FN("BDCODCOLORIG").AsInteger(); }
    int GetCODEMPDEST() { return FN("BDCODEMPDEST").AsInteger(); }
    int GetCODCOLDEST() { return FN("BDCODCOLDEST").AsInteger(); }
    TDateTime GetDATATRF() { return FN("BDDATATRF").AsDateTime(); }
};

} // namespace folha
