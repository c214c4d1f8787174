#pragma once
// The web-HR import manager (`TImportacaoZUBRAMgr`): downloads the web HR's changes of the selected
// companies into the registration table QRH_ZUBRA_TREGISTRO, walks the pending rows handing each to
// the record class of its record code (checked against the user's permission on the form that
// maintains the same data), marks the failed collaborator JSON rows, lists the rows that failed and
// opens the review of what the record classes mapped. Nothing but the download and the status of the
// failed rows reaches the database before the user confirms the review.
#include "import/webhr/uImportacaoZUBRA.h"
#include "import/webhr/uParserZubra.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uImportacao_Padrao_MGR.h"
#include "platform/jovconn/uSQLConnectionJOV.h"

#include <map>
#include <string>
#include <vector>

namespace folha {

//! One record code of the web HR: its class, the manager's slot, the form whose permission it needs
//! (empty: always allowed), the description of a refusal, and whether its staging table is emptied
//! when the class is made.
struct TCodigoRegistroZubra {
    int Codigo;
    const char *Classe;
    TImportacaoZUBRA *TImportacaoZUBRAMgr::*Slot;
    const char *Form;
    const char *Descricao;
    bool LimpaTemporaria;
};

//! The 44 record codes that have a record class, in the order of the code.
const std::vector<TCodigoRegistroZubra> &CodigosRegistroZubra();
//! The entry of a code, nullptr for a code without a record class.
const TCodigoRegistroZubra *CodigoRegistroZubra(int prCodigo);

//! A failed row: its key "empresa.arquivo.registro" and the error line.
struct TErroRegistroZubra {
    std::string Registro;
    std::string Mensagem;
    int Codigo = 0; //!< the row's record code
};

//! The rows that are pending for the companies: the selection of the walk and of its count.
class TQRH_ZUBRA_TREGISTROMGR {
public:
    //! prFiltro: the companies' condition ("BDCODEMP in (1,2)", empty for all); prInterativo: a clerk's
    //! run takes the failed rows again besides the pending ones, an automatic run only the pending.
    static std::string GetSQLRegistrosImportacao(const std::string &prFiltro, bool prInterativo);
};

class TImportacaoZUBRAMgr;

//! The server's progress messages during the download: {"250": 17} is 17 of 250.
class TCallbackMessage : public TDBXCallback {
public:
    void SetOwner(TImportacaoZUBRAMgr *prOwner) { FOwner = prOwner; }
    nlohmann::json Execute(const nlohmann::json &Arg) override;

private:
    TImportacaoZUBRAMgr *FOwner = nullptr;
};

class TImportacaoZUBRAMgr : public TImportacao_Padrao_MGR {
public:
    explicit TImportacaoZUBRAMgr(TComponent *prOwner = nullptr);
    ~TImportacaoZUBRAMgr() override;
    std::string ClassName() const override { return "TImportacaoZUBRAMgr"; }
    static TImportacaoZUBRAMgr *CreateMgr(TComponent *prOwner);

    void Inicializa() override;
    //! Downloads (unless FSemBaixar), walks the pending rows and opens the review.
    void Execute() override;
    void ChamaProcessoTreeView() override;
    //! The layout of the collaborator JSON object (uImportacaoZUBRAJsonLayout.cpp).
    std::string GetDescLayout() override;
    std::string GetObservacaoLayout() override;
    TDAOFactory *GetRegistrosLayout() override;
    TDAOFactory *GetLayout() override;

    void ConfigurarConexaoLocal();
    //! The download into the registration table; answers the rows the server sent.
    int ExecuteBaixarArquivos();
    void AtuBarra(int prTotal, int prPosicao);
    //! The progress of the download runs on the caller's thread here: the update is made at once.
    void QueueAtuBarra(int prTotal, int prPosicao) { AtuBarra(prTotal, prPosicao); }

    //! The record class of a code, made on its first row of the run; nullptr when the code has none or
    //! the user may not open its form (an informative entry then).
    TImportacaoZUBRA *GetClasseCodArq(int prCodTipo, bool prJSONImportacaoColab, bool prColBase);
    void DestroyClasses();
    //! The companies' condition of the edit; empty without an edit or selection.
    std::string GetMultStringEmpresa() const;
    //! The record line of a JSON object of a record code; empty when the code has no JSON record class
    //! here or the user may not open its form (uImportacaoZUBRAJson.cpp).
    std::string GetConverteJSON(int prCodTipo, const std::string &prJSON);
    //! Whether the record of the key was sent by an export to the web HR that is still pending; the
    //! export's file in prCodArqExp (0 when none). (uImportacaoZUBRAExportacao.cpp)
    bool VerificaRegistroImportacao(const std::string &prChave, int &prCodArqExp);
    //! The LIKE patterns a key is looked up with among the pending exports (empty: not looked up).
    static std::vector<std::string> PadroesChaveArqInd(const std::string &prChave);
    //! Adds to the launch-type record classes of the run one row per company and competence (and
    //! employee, for time cards) carrying only the grouping columns.
    void VerificaDadosImportacaoPorCompetencia();
    //! The group rows of the run, in the order the blocks added them: record code, company, company
    //! name, competence, employee (0 but for time cards).
    struct TGrupoCompetencia {
        int Codigo, Empresa;
        std::string NomeEmpresa;
        int Competencia, Colaborador;
    };
    std::vector<TGrupoCompetencia> FGrupos;

    //! The statement that marks the imported rows once the review is written.
    TListaScript ScriptRegistrosImportados() const;
    //! Writes the review and marks its rows imported, in one transaction in which the new codes are
    //! taken (a concurrent import of the same company then fails whole). Answers "" or the error's text.
    std::string GravaImportacao();

    // What the host sets.
    TEdit_Codigo_Search_JOV *FEdCodEmp = nullptr;
    //! The host's check box that turns off the calculation of terminations, handed to the review.
    void CkNaoCalculaRescisoes(TCheckBox_Padrao_JOV *prCheckBox) { FCkNaoCalculaRescisoes = prCheckBox; }
    TCheckBox_Padrao_JOV *FCkNaoCalculaRescisoes = nullptr;
    bool FSemBaixar = false; //!< walk what is in the registration table, without downloading

    // The run's state.
    TSQLConnectionJOV *FServerConnection = nullptr;
    TParserZUBRA *FParser = nullptr;
    TListaClassesZubra FListaClasses;
    std::vector<TErroRegistroZubra> FErros;     //!< the error lines of the run, in order
    int FRegistros = 0;                         //!< rows walked
    int FBaixados = -1;                         //!< rows downloaded (-1: no download)
    std::string FMensagem;                      //!< the closing message of a run without data
    std::vector<std::string> FChavesImportadas; //!< "emp,arq,reg,tipo" of the rows handed to a class

    // The record-class slots, nil until the first row of their code in a run.
    TImportacaoZUBRA *FImpBancosAgencias = nullptr, *FImpCol = nullptr, *FImpCon = nullptr, *FImpDepen = nullptr,
                     *FImpMedico = nullptr, *FImpInstEnsino = nullptr, *FImpAgenteIntegracao = nullptr,
                     *FImpEstagio = nullptr, *FImpMandatoCIPA = nullptr, *FImpAdmissaoPreliminar = nullptr,
                     *FImpContratoVerdeAmareloLancamento = nullptr, *FImpAumentoSalarial = nullptr,
                     *FImpAlteracaoFuncao = nullptr, *FImpAlteracaoQuadroHorario = nullptr, *FImpSit = nullptr,
                     *FImpFerias = nullptr, *FImpAd13Salario = nullptr, *FImp13Salario = nullptr,
                     *FImpRescisao = nullptr, *FImpIsencaoRecEmpresa = nullptr,
                     *FImpRenovacaoIsensaoRecEmpresa = nullptr, *FImpProcessoJudicialAdm = nullptr,
                     *FImpAtestadoSaude = nullptr, *FImpAlvaraJudicial = nullptr, *FImpHistoricoAlocacaoCC = nullptr,
                     *FImpPlanilha = nullptr, *FImpPlanilhaCC = nullptr, *FImpFaltaFuncionario = nullptr,
                     *FImpCAT = nullptr, *FImpCATAtestados = nullptr, *FImpCATTestemunhas = nullptr,
                     *FImpCATAgenteCausador = nullptr, *FImpCATPartesAtingidas = nullptr,
                     *FImpValPlanoSaudeTitular = nullptr, *FImpValPlanoSaudeDependente = nullptr,
                     *FImpExameToxicologico = nullptr, *FImpAdvertenciaLancamento = nullptr,
                     *FImpSuspensaoLancamento = nullptr, *FImpCartaoPonto = nullptr, *FImpTreinamento = nullptr,
                     *FImpEPI = nullptr, *FImpPPP = nullptr, *FPlanilhaIntermitente = nullptr,
                     *FContratoIntermitente = nullptr;

private:
    //! One registration row of the reader (its current row).
    void AdicionaRegistro(TDAOFactory &prLeitor);
    //! The row's text of an error line.
    std::string GetInconsistencia(TDAOFactory &prLeitor);
    TInconsistencias_JOV FListaErros; //!< the interpreter's list of the failed rows
};

//! Registers the maker of a record class of a code made with its manager, list and entries, as most are
//! (at program start); answers true.
template <class T> bool RegistraClasseZubra(int prCodigo) {
    return RegistraClasseZubra(prCodigo,
                               [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool,
                                  bool) -> TImportacaoZUBRA * { return TImportacaoZUBRA::Cria<T>(&m, &l, &i); });
}

} // namespace folha
