#pragma once
// The transport vouchers counted for an employee in a competence, by route (QRHF_EMP_TAPVALTRANS), and
// their manager: the month's count, its deletion, the payroll's reading, the consultation and the report.
#include "engine/uApuracaoVales.h"
#include "platform/jovcomp/uTabela.h"

#include <memory>
#include <string>

namespace folha {

#define TAPVALTRANS_COLUNAS(C)                                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, COMPETENCIA, "BDCOMPETENCIA")                                                                               \
    C(INT, CODITI, "BDCODITI")                                                                                         \
    C(INT, QUANTIDADE, "BDQUANTIDADE")                                                                                 \
    C(INT, TPAPURACAO, "BDTPAPURACAO")

//! BDTPAPURACAO: 0 counted, 1 typed by hand.
class TQRHF_EMP_TAPVALTRANS : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TAPVALTRANS, TAPVALTRANS_COLUNAS)

public:
    //! The employee calculates transport vouchers (BDCALCVALTRANSCOL of the rows SelectTemValeTrans loads).
    void SetTEMVALETRANS(bool prValor) { FN("BDCALCVALTRANSCOL").SetValue(Variant(prValor ? "TRUE" : "FALSE")); }
    bool GetTEMVALETRANS() { return tabela::TextoParaBool(FN("BDCALCVALTRANSCOL").AsString()); }
};

class TQRHF_EMP_TAPVALTRANSMGR : public tabela::TMgr<TQRHF_EMP_TAPVALTRANSMGR, TQRHF_EMP_TAPVALTRANS> {
    FOLHA_MGR(TQRHF_EMP_TAPVALTRANSMGR, "QRHF_EMP_TAPVALTRANS", "tbApValTrans", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(ApValTrans)

public:
    ~TQRHF_EMP_TAPVALTRANSMGR() override;
    bool Inicializa() override;

    //! The launches of the competence prRef, by company, employee and route.
    void SelectApuracao(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia);
    //! Whether each employee of the conditions calculates transport vouchers (VW_COLABORADORES_REF_ATUAL).
    void SelectTemValeTrans(const std::string &prCodEmp, const std::string &prCodCol);

    void SetDAOColaboradores(TRHCOLAB_CONTR_VT *Value) { FDAOColab_Contr = Value; }
    void SetSProcesso(TfrStatusProcesso *Value) { FSProcesso = Value; }
    //! Loads what the count reads for the companies and employees of the conditions and the competence;
    //! each item only once while the manager lives.
    void CriaDAOAuxApValeTrans(TComponent *prOwner, const std::string &prCodEmp, const std::string &prColaborador,
                               int prCompetencia);
    void DestroyDAOAuxApValeTrans();
    //! Counts and stores the competence's transport vouchers of every contract of FDAOColab_Contr.
    void SetApuracaoValeTransporte(TComponent *prOwner, const std::string &prCodEmp, const std::string &prColaborador,
                                   int prCompetencia, bool prSalvaRegistro = true, bool prMostraProgressao = false);

    //! Deletes at once the rows of the filter (0 for no filter on a code).
    void DeleteApuracao(int prCodEmp, int prCodCol, int prCompetencia, TTipoApuracao prTipo);
    //! The same with company and employee given as conditions over BDCODEMP and BDCODCOL.
    void DeleteApuracao(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia,
                        TTipoApuracao prTipo);

    //! The rows with the employee's name and the route's description; with prVazio and no company, none.
    std::string GetSQL_Consulta(int prCodEmp, int prCodCol, int prCompetencia, bool prVazio);
    void Select_Consulta(int prCodEmp, int prCodCol, int prCompetencia);
    //! The report rows (SP_APURADOS_VALTRANS), by company and name (prOrdem 1) or code, copy and route.
    //! The conditions are over ValeTrans.BDCODEMP and ValeTrans.BDCODCOL ("" for none).
    void GetRelatorioValeTransporte(const std::string &prCodEmp, const std::string &prColaborador, int prCompetencia,
                                    int prNrVias, int prOrdem);

    int FApurados = 0;                              //!< rows stored since the manager was created
    TInconsistencias_JOV *FIncosistencia = nullptr; //!< the run's list (optional; not owned)

private:
    TRHCOLAB_CONTR_VT *FDAOColab_Contr = nullptr;
    TfrStatusProcesso *FSProcesso = nullptr;
    std::shared_ptr<TEmpCalc> FEmpCalc;
    std::shared_ptr<TFeriadosMGR> FDAOFeriados;
    std::shared_ptr<TQHDiasMGR> FDAOQHDias;
    std::shared_ptr<TFaltasItensMGR> FDAOFaltas;
    std::unique_ptr<TItiColMGR> FDAOItinerarios;
    std::shared_ptr<TFeriasMGR> FDAOFerias;
    std::shared_ptr<TSitColMGR> FDAOSit;
};

} // namespace folha
