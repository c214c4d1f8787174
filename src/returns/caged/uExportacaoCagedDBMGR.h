#pragma once
// The CAGED exporter: per accounting office, one fixed-width file of the month's (or the day's)
// admissions, dismissals and transfers of the companies it keeps, or a correction file re-sending the
// movements listed for an earlier month. The host binds the screen's controls (reference, file kind,
// frequency, the options), calls Execute, and shows the inconsistency list; the files go under
// <folder>/JOV.CAGED/ESC<office>/ and the run logs every line and establishment in the export tables.
#include "engine/uVerbaFNDBMGR.h"
#include "platform/jovcomp/uArquivosJOV.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/ombrel/uEmpresasMGR.h"
#include "platform/ombrel/uFaltasItensMGR.h"
#include "platform/ombrel/uRH_COLCON.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uTransColMGR.h"
#include "returns/caged/uCagedMGR.h"
#include "returns/caged/uRegistroCaged.h"
#include "returns/uIntegracao_Empresa_Colaborador_Folha_DBMGR.h"

#include <functional>
#include <string>
#include <vector>

namespace folha {

enum class TTipoMovimentacaoCaged { tmcAdmissao, tmcRescisao, tmcTransferenciaEntrada, tmcTransferenciaSaida };

class TExportacaoCagedDBMGR : public TIntegracao_Empresa_Colaborador_Folha_DBMGR {
public:
    using TIntegracao_Empresa_Colaborador_Folha_DBMGR::TIntegracao_Empresa_Colaborador_Folha_DBMGR;
    std::string ClassName() const override { return "TExportacaoCagedDBMGR"; }
    //! The exporter with its auxiliary data sets, all owned by it.
    static TExportacaoCagedDBMGR *CreateMgr(TComponent *prOwner);
    bool Inicializa() override;

    void SetReferencia(TEdit_Date_Padrao_JOV *Value) { FReferencia = Value; }
    TEdit_Date_Padrao_JOV *Referencia() const { return FReferencia; }
    //! Whether every selected company with a CNPJ has its CAGED row.
    bool TemObrigacao();
    //! Marks the selected companies (every one without a selection) as exported.
    void AtualizaExportCaged();
    //! Loads the data sets of the run; whether there is anything to export.
    bool TemInformacoes();
    //! The run: the files of every office, the export logs and the counts message.
    void Execute() override;
    //! The path of the file of an office ("ESC00012"): <folder>/JOV.CAGED/<office>/Caged.MNN (Acerto.MNN).
    std::string GetNomeArquivoCaged(const std::string &prEscritorio);

    // The screen's controls, bound by the host.
    TCheckBox_Padrao_JOV *CBAlteraEsc = nullptr, *CBAlteraEmp = nullptr, *CKSemMovimento = nullptr;
    TComboBox_Padrao_JOV *CBTipoCaged = nullptr, *CBFrequencia = nullptr;

    // What the run did, for the host.
    struct TArquivoGerado {
        int Escritorio = 0;
        std::string Caminho;
        int Linhas = 0;
        int Estabelecimentos = 0;
    };
    std::vector<TArquivoGerado> FArquivosGerados;
    int FEmpresasExportadas = 0, FAdmitidos = 0, FDemitidos = 0, FTransferidos = 0;
    std::string FMensagem;                //!< the run's closing message
    bool FGerou = false;                  //!< the logs were committed
    TfrStatusProcesso *FStatus = nullptr; //!< the host's status frame (optional)

    TSQLMGR *FDaoColExportadosDiarios = nullptr;
    TRH_COLCONMGR *FDAOColCon = nullptr;
    TRescisaoMGR *FDAORescisao = nullptr;
    TTransColMGR *FDAOTransferencia = nullptr;
    TSQLMGR *FDAOSalario = nullptr;
    TRHF_COL_CALCMGR *FDAOCOLCalc = nullptr;
    TUfMGR *FDAOUF = nullptr;
    TCBOMGR *FDAOCBO = nullptr;
    TRH_COLCONMGR *FDAOTotCol = nullptr;
    TEmpresasMGR *FDAOEmp = nullptr;
    TEscritorioMGR *FDAOEscritorio = nullptr;
    TVerbaFNMGR *FDAOVerbas = nullptr;
    TQRH_BASE_TEXPCAGEDMGR *FDAOExpCaged = nullptr;
    TQRH_EMP_TEXPCAGEDMGR *FDAOExpCagedCol = nullptr;
    TFaltasItensMGR *FDAOFaltas = nullptr;
    TExameToxMGR *FDAOExameTox = nullptr;
    TEdit_Date_Padrao_JOV *FReferencia = nullptr;
    TCheckBox_Padrao_JOV *&FCBAlteraEsc = CBAlteraEsc, *&FCBAlteraEmp = CBAlteraEmp, *&FCKSemMovimento = CKSemMovimento;
    TComboBox_Padrao_JOV *&FCBTipoCaged = CBTipoCaged, *&FCBFrequencia = CBFrequencia;

private:
    bool Acerto() const { return FCBTipoCaged && FCBTipoCaged->ItemIndex == 1; }
    bool Diario() const { return FCBFrequencia && FCBFrequencia->ItemIndex == 1; }
    bool Marcado(const TCheckBox_Padrao_JOV *prCheck) const { return prCheck && prCheck->Checked; }
    int RefMes() const;
    std::string FiltroEmpresa(const std::string &prColuna) const;
    //! The employees whose movement the run may declare, as a condition on the columns of alias prAlias.
    std::string CondMovimento(const std::string &prAlias) const;
    std::string SqlColaboradores() const;
    std::string SqlEmpresas(bool prComNome, bool prSoAtivas) const;
    std::string MensagemVazia() const;
    void ExecutaRun();
};

} // namespace folha
