#pragma once
// The employee's IRRF record and the income tax already computed in a month of payment: each select
// gathers, one row per earlier calculation, the IR data of the stored calculations through the
// database's IR-data procedures (SP_QRHF_DADOS_IR_<kind>), so that a calculation taxes the whole month.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TSQLMGR;

#define TFICHAIRRF_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODFIR, "BDCODFIR")                                                                                         \
    C(INT, REFFIR, "BDREFFIR")                                                                                         \
    C(INT, REFIRFIR, "BDREFIRFIR")                                                                                     \
    C(INT, TIPOCALCFIR, "BDTIPOCALCFIR")                                                                               \
    C(INT, CCFIR, "BDCCFIR")                                                                                           \
    C(INT, CODFERFIR, "BDCODFERFIR")                                                                                   \
    C(DATE, INIPERAQUISFIR, "BDINIPERAQUISFIR")                                                                        \
    C(INT, CODPERRRA, "BDCODPERRRA")                                                                                   \
    C(INT, CODTCA, "BDCODTCA")                                                                                         \
    C(DATE, DATAFIR, "BDDATAFIR")                                                                                      \
    C(MONEY, BASEIRFIR, "BDBASEIRFIR")                                                                                 \
    C(MONEY, DESCBASEIRFIR, "BDDESCBASEIRFIR")                                                                         \
    C(MONEY, VALINSSFIR, "BDVALINSSFIR")                                                                               \
    C(MONEY, VALDEPFIR, "BDVALDEPFIR")                                                                                 \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(MONEY, PENALIMFIR, "BDPENALIMFIR")                                                                               \
    C(MONEY, DESPJUDFIR, "BDDESPJUDFIR")                                                                               \
    C(MONEY, PREVPRIVFIR, "BDPREVPRIVFIR")                                                                             \
    C(MONEY, DESPMEDFIR, "BDDESPMEDFIR")                                                                               \
    C(MONEY, REDUTORFIR, "BDREDUTORFIR")                                                                               \
    C(MONEY, VALIRFIR, "BDVALIRFIR")                                                                                   \
    C(MONEY, VALINDFIR, "BDVALINDFIR")                                                                                 \
    C(MONEY, AJUDACUSTOFIR, "BDAJUDACUSTOFIR")                                                                         \
    C(MONEY, VALABOFIR, "BDVALABOFIR")                                                                                 \
    C(MONEY, DISTRLUCROFIR, "BDDISTRLUCROFIR")                                                                         \
    C(MONEY, RENDISENTOSFIR, "BDRENDISENTOSFIR")                                                                       \
    C(STR, DESCRENDISENTOSFIR, "BDDESCRENDISENTOSFIR", 200)

//! The columns of the record, declared once.
class TFichaIRRFColunas : public TDAOFactory {
    FOLHA_TABELA(TFichaIRRF, TFICHAIRRF_COLUNAS)
};

//! One IRRF record row (or one row of the IR already computed, read under the same names).
class TFichaIRRF : public TFichaIRRFColunas {
public:
    using TFichaIRRFColunas::TFichaIRRFColunas;
    //! Writes the company and, on a result that carries the one-off payroll type, sets that type to 0.
    void SetCODEMP(const int &prCODEMP);
    bool GetDATAFIR_IsEmpty() { return CampoTabela_(ixDATAFIR).IsNull(); }
    bool GetINIPERAQUISFIR_IsEmpty() { return CampoTabela_(ixINIPERAQUISFIR).IsNull(); }
    //! Processing date and time of the current row; 0 when the open result has no such column.
    TDateTime GetDATAPROC();
    TDateTime GetHORAPROC();
};

class TFichaIRRFMGR : public tabela::TMgr<TFichaIRRFMGR, TFichaIRRF> {
    FOLHA_MGR(TFichaIRRFMGR, "QRHF_EMP_TFICHAIRRF", "tbFichaIRRF", tabela::FolhaEmpresa)

public:
    bool Inicializa() override;

    // --- write cycle (the 13th-salary and one-off payroll records write through it) ---
    void PrepareGravacao();
    void CommitFicha() { tabela::Commit(*this); }
    void RollBackFicha() { tabela::Rollback(*this); }

    // --- the income tax already computed (integer forms: 0 is no filter) ---
    //! FN, FC, AD, 13 and C13 of the IR reference, without the termination month's rows; when the
    //! calculation's own reference differs, also the termination rows paid in it.
    void Select_Calculo(int prEmp, int prCol, int prRefCalc, int prRefCalcReal);
    //! The calculation's form: a code as text, or a condition on BDCODEMP / BDCODCOL ("" no filter).
    void Select_Calculo(const std::string &prEmp, const std::string &prCol, int prRefCalc, int prRefCalcReal);
    //! The host's form: everything of the IR reference paid before the payment date.
    void Select_Calculo(const std::string &prEmp, const std::string &prCol, int prRefCalc,
                        const std::string &prDataPgto, const std::string &prDataRescisao, bool prFichaFin,
                        bool prIncluiAdPost);
    void Select_CalculoIntermitente(int prEmp, int prCol, int prContrato, int prRefCalc, int prRefCalcReal);
    void Select_Calculo_AdiantamentoSalarial(int prEmp, int prCol, int prRefCalc);
    //! The bases of the salary advance (resp. normal payroll) of the month of payment, paid up to the date.
    void Select_Calculo_AdSal(int prEmp, int prCol, int prRefCalc, TDateTime prDataPgto);
    void Select_Calculo_FolhaNormal(int prEmp, int prCol, int prRefCalc, TDateTime prDataPgto);
    //! Selects nothing: the rows stay as they were.
    void Select_Calculo_FolhaComp(int, int, int, TDateTime) {}
    void Select_Calculo_Comp13(int prEmp, int prCol, int prAnoCalc);
    void Select_Calculo_Competencia(const std::string &prEmp, const std::string &prCol, int prCompentecia,
                                    TDateTime prDataPagamento);
    void Select_Calculo_Complementar(int prEmp, int prCol, int prRefCalc, const std::string &prDataPgto, bool prRRA,
                                     int prRefFim);
    void Select_Calculo_Complementar(const std::string &prEmp, const std::string &prCol, int prRefFN, int prRefCalc,
                                     const std::string &prDataPgto, bool prRRA, int prRefFim);
    void Select_Calculo_ComplementarInt(int prEmp, int prCol, int prRefCalc, int prCodContTI,
                                        const std::string &prDataPgto, int prRefFN);
    void Select_Calculo_Ferias(int prEmp, int prCol, int prRefCalc, int prRefPgto, TDateTime prIniPerAquis,
                               int prCodFE);
    void Select_Calculo_FolhaAvulsa(int prEmp, int prCol, int prCodTca, int prRef, const std::string &prMMDDYYYY_SEP);
    void Select_Calculo_FolhaAvulsa_PLR(int prEmp, int prCol, int prCodTCA, TDateTime prDataPag);
    //! The month's other payments of ordinary income of the employee a one-off payment (not profit
    //! sharing) of type prCodTCA paid on prDataPag is taxed with: the one-off payments of the month (kind
    //! 9) but this one, and the normal payrolls paid in the month (kind 1, from their stored headers).
    void Select_Calculo_FolhaAvulsa_Mes(int prEmp, int prCol, int prCodTCA, TDateTime prDataPag);
    void Select_Calculo_Previa(const std::string &prEmp, const std::string &prCol, int prRefCalc);
    void Select_Calculo_PrevRescisao(int prEmp, int prCol, int prRefCalc, int prRefCalcReal);
    void Select_Consulta(int prEmp, int prCol);
    void Select_Edit(int prEmp, int prCol, int prCod);

    // --- the annual income statements and the S-5012 consultation ---
    //! The statement rows of a calendar year: one per employee (prExportarCol), partner-employee and
    //! self-employed worker (prExportarAut) and company, with the year's sums. prEmp may name the
    //! host's table TMP_EMPRESAS_SELECT and prCol TEMP_FILTRO_COLCON_REL. prSitColab filters the
    //! employees by situation in the year (0 all, 1 active at its end, 2 terminated during it);
    //! prOrdenacao 1 orders by name, 3 by CPF, any other by code.
    void Select_DeclaracaoRendimentos(bool prExportarCol, bool prExportarAut, const std::string &prEmp,
                                      const std::string &prCol, const std::string &prAut, int prAnoCalendario,
                                      bool prComRetencao, Currency prRendAnualMinimo, Currency prRendAnualMinimoContr,
                                      Currency prRendAnualMinimoAut, Currency prDistribLucros, int prOrdenacao,
                                      int prSitColab, const std::string &prSindicato, const std::string &prClasse,
                                      const std::string &prFuncao, const std::string &prCC, bool prAgrupaCPF);
    //! Box 7 (complementary information) of the statements of a calendar year.
    void Select_DeclaracaoRendimentos7(bool prExportarCol, const std::string &prEmp, const std::string &prCol,
                                       int prAnoCalendario, bool prAgrupaCPF, bool prRRA);
    //! The other exempt income of the statements of a calendar year (rows BDCODEMP, BDCODCOL, BDCODTER,
    //! BDRENDISENTOSFIR, BDDESCRENDISENTOSFIR, and with prAgrupaCPF the CPF): the employees' records of
    //! every kind of calculation (prExportarCol) and the self-employed workers' exempt part of their
    //! services (prExportarAut: a MEI's fees or a transporter's exempt share).
    void Select_DeclaracaoRendimentosRIO(bool prExportarCol, bool prExportarAut, const std::string &prEmp,
                                         const std::string &prCol, const std::string &prAut, int prAnoCalendario,
                                         bool prAgrupaCPF);
    //! The IR data of a month of payment of a company and its branches, for the S-5012 comparison.
    void Select_Consulta5012(int prEmp, int prCol, int prRefPgto, bool prApuracaoMensal);

    // --- the procedures' condition arguments ---
    //! 'FOL.<campo> = N' quoted, or null for 0.
    static std::string CondicaoCodigo(int prCodigo, const char *prCampo);
    //! The condition upper-cased with <campo> qualified by FOL, quoted; null when empty.
    static std::string CondicaoTexto(const std::string &prCondicao, const char *prCampo);

private:
    TSQLMGR *FSqlAux = nullptr; //!< owned by the manager (side query of the salary advance)
    //! The head-office condition of the salary advance's company FMatrizEmp, once read (null: none).
    Variant FMatriz;
    int FMatrizEmp = 0;
    bool FMatrizLida = false;
};

} // namespace folha
