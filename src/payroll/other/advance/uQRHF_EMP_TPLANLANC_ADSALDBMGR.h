#pragma once
// The salary advance's launch plan (QRHF_EMP_TPLANLANC_ADSAL): pay items launched for an employee on a
// date, with a reference and/or a value, merged into the advance of that month. Typed by the office or
// brought by the imports, each row is checked before it is written.
#include "platform/jovcomp/uTabela.h"

#include <string>
#include <vector>

namespace folha {

class TInconsistencias_JOV;

#define TQRHF_EMP_TPLANLANC_ADSAL_COLUNAS(C)                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(DATE, DATALANC, "BDDATALANC")                                                                                    \
    C(INT, CODTIPO, "BDCODTIPO")                                                                                       \
    C(MONEY, REFLANC, "BDREFLANC")                                                                                     \
    C(MONEY, VALLANC, "BDVALLANC")                                                                                     \
    C(BOOL, REFCONGLANC, "BDREFCONGLANC")                                                                              \
    C(BOOL, VALCONGLANC, "BDVALCONGLANC")                                                                              \
    C(INT, ORIGEMLANC, "BDORIGEMLANC")                                                                                 \
    C(INT, COMPLANC, "BDCOMPLANC")                                                                                     \
    C(BOOL, ZERAR, "BDZERAR")

class TQRHF_EMP_TPLANLANC_ADSAL : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TPLANLANC_ADSAL, TQRHF_EMP_TPLANLANC_ADSAL_COLUNAS)
};

//! One launch of the plan, as the office types it.
struct TLancamentoAdSal {
    int empresa = 0, colaborador = 0, verba = 0;
    TDateTime data;
    Currency referencia, valor;
    bool congelaReferencia = false, congelaValor = false, zerar = false;
    int origem = 7; //!< tovPlanLanc
};

class TQRHF_EMP_TPLANLANC_ADSALMGR : public tabela::TMgr<TQRHF_EMP_TPLANLANC_ADSALMGR, TQRHF_EMP_TPLANLANC_ADSAL> {
    FOLHA_MGR(TQRHF_EMP_TPLANLANC_ADSALMGR, "QRHF_EMP_TPLANLANC_ADSAL", "tbQRHF_EMP_TPLANLANC_ADSAL",
              tabela::FolhaEmpresa)

public:
    //! The rows of the run, by company, employee, pay item and date (dates "MM/DD/YYYY").
    void SelectCalc(const std::string &prEmp, const std::string &prCol, const std::string &prDataIni,
                    const std::string &prDataFim);
    //! The checks of one launch before it is written: each failed rule adds an attention entry; answers
    //! whether none failed. A launch of the same key already stored is reported unless prSubstituir.
    static bool Valida(const TLancamentoAdSal &prLanc, TInconsistencias_JOV &prLista, bool prSubstituir = false);
    static void InsertProcessoPla(const TLancamentoAdSal &prLanc);
    static void UpdateProcessoPla(const TLancamentoAdSal &prLanc, int prCodTipo);
    static void DeleteLanc(int prEmp, int prCol, int prVerba, TDateTime prData);
    //! The employee's launches typed or imported (origins 7 and 8) of the month (0: every month), newest first.
    static std::vector<TLancamentoAdSal> SelectConsultaPlanLanc(int prEmp, int prCol, int prRef, int prVerba);
};

} // namespace folha
