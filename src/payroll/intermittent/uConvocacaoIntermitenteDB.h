#pragma once
// The convocations of intermittent workers (QRH_EMP_TINTERMITENTE: service period and payment date) and
// the worker's answer to each (QRH_EMP_TINTERMITENTE_ACEI). A convocation is paid by the month's
// intermittent payroll when it has an answer and its service overlaps the month.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TQRH_EMP_TINTERMITENTE_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(DATE, DATACONVTI, "BDDATACONVTI")                                                                                \
    C(DATE, DATAINISERVTI, "BDDATAINISERVTI")                                                                          \
    C(DATE, DATAFIMSERVTI, "BDDATAFIMSERVTI")                                                                          \
    C(DATE, DATAPAGTI, "BDDATAPAGTI")                                                                                  \
    C(INT, CODACEITETI, "BDCODACEITETI")                                                                               \
    C(BOOL, CONVRESCTI, "BDCONVRESCTI")                                                                                \
    C(STR, DESCCONTRATOTI, "BDDESCCONTRATOTI", 2000)

class TQRH_EMP_TINTERMITENTE : public TDAOFactory {
    FOLHA_TABELA(TQRH_EMP_TINTERMITENTE, TQRH_EMP_TINTERMITENTE_COLUNAS)
};

class TQRH_EMP_TINTERMITENTEMGR : public tabela::TMgr<TQRH_EMP_TINTERMITENTEMGR, TQRH_EMP_TINTERMITENTE> {
    FOLHA_MGR(TQRH_EMP_TINTERMITENTEMGR, "QRH_EMP_TINTERMITENTE", "tbQRH_EMP_TINTERMITENTE", tabela::FolhaEmpresa)

public:
    //! Opens the answered convocations of the employee whose service overlaps the month (prCodContTI 0:
    //! all of them), in code order, with the answer's status (BDSTATUSACEITETI, 0 without one).
    void Select_ConvocacoesDoMes(int prCodEmp, int prCodCol, int prRef, int prCodContTI = 0);
};

#define TQRH_EMP_TINTERMITENTE_ACEI_COLUNAS(C)                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, CODACEITETI, "BDCODACEITETI")                                                                               \
    C(INT, STATUSACEITETI, "BDSTATUSACEITETI")                                                                         \
    C(DATE, DATAACEITETI, "BDDATAACEITETI")                                                                            \
    C(DATE, DATAFIMSERVTI, "BDDATAFIMSERVTI")

class TQRH_EMP_TINTERMITENTE_ACEI : public TDAOFactory {
    FOLHA_TABELA(TQRH_EMP_TINTERMITENTE_ACEI, TQRH_EMP_TINTERMITENTE_ACEI_COLUNAS)
};

class TQRH_EMP_TINTERMITENTE_ACEIMGR
    : public tabela::TMgr<TQRH_EMP_TINTERMITENTE_ACEIMGR, TQRH_EMP_TINTERMITENTE_ACEI> {
    FOLHA_MGR(TQRH_EMP_TINTERMITENTE_ACEIMGR, "QRH_EMP_TINTERMITENTE_ACEI", "tbQRH_EMP_TINTERMITENTE_ACEI",
              tabela::FolhaEmpresa)
};

} // namespace folha
