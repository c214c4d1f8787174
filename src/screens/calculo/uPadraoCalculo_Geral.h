#pragma once
// The general calculation of a payroll kind over a selection of employees: the checks before the run
// (entry and accounting locks, intermittent contracts, the right to unfreeze pay items), the warnings of
// each row (rural producer, obsolete multiple-employment launches), one GPS task mark per company, and
// the eSocial reopening of a closed month. The leaf names the kind and runs the calculation itself.
#include "screens/calculo/uProcesso_Colaborador_Padrao_Filtro_Folha_Excluir.h"

#include "platform/jovcomp/uContextoHost.h"

#include <set>

namespace folha {

class TRHF_COLCON_MVINCMGR;
class TRH_COLCONMGR;

class TfrPadraoCalculo_Geral : public TfrProcesso_Colaborador_Padrao_Filtro_Folha_Excluir {
public:
    explicit TfrPadraoCalculo_Geral(TComponent *prOwner);
    ~TfrPadraoCalculo_Geral() override;
    std::string ClassName() const override { return "TfrPadraoCalculo_Geral"; }
    //! The frame's component name ("frCalculoGeralFerias" skips the intermittent check).
    std::string Name = "frCalculoGeral";

    TBotaoTela spAviso;
    std::set<int> FEmpsRural; //!< companies given the rural producer test in this run
    std::unique_ptr<TRHF_COLCON_MVINCMGR> FMVincDao;
    std::unique_ptr<TSQLMGR> wDaoBloqueio, FDAORural;
    std::unique_ptr<TRH_COLCONMGR> FDAOColab;
    bool FVerificaIntermitente = true;
    int FCODEMPTarefas = 0;
    TListaObj FListaObj;

    // --- hooks, in slot order ----------------------------------------------------------------------------
    virtual bool GetVerificaPorReferencia() { return true; }
    virtual std::string GetFormularioBloqueio() { return ""; }
    virtual int GetReferenciaBloqueio();
    virtual TDateTime GetDataBloqueio();
    virtual std::string GetMsgBloqueioCalculo();
    virtual std::string VerificaBloqueioReferencia(int prCodEmp);
    virtual std::string VerificaBloqueioData(int prCodEmp);
    virtual bool CalculoJaFeitoKavro(int prCodEmp, int prCodCol, int prTipoFolha, int prReferencia);
    virtual std::string GetClassNameFormCalculoIndividual() = 0;
    virtual bool TemVerbasCongeladas() = 0;
    virtual bool ManterVerbasCongeladas() { return false; }
    virtual std::string GetComplementoMensagemPermissao() { return ""; }

    bool PodeIniciarProcesso() override;
    void OnBeforeProcesso(bool &prDeveRodar) override;
    void Processo() override;
    //! The eSocial S-1298 reopening of a closed month, asked and authorised; true when generated.
    bool GeraEvtReabertura(const std::string &prDescricao, int prCodEmp, int prReferencia);
    //! "12 - Description", "Selecionados (1, 2)" or "Todos".
    static std::string GetDescricaoEdit(const TCampoTela &prEdit);

    void edCODCOLExit();
    void InconsistenciaExecuteItem(int prIndice);
    void spAvisoClick();
};

//! The GPS tasks of a company: the payroll of a calculation date is marked to have its GPS made.
struct TTarefaUtil {
    static void setGPSNormal(TComponent *prOwner, int prCodEmp, TDateTime prDataCalculo);
};

} // namespace folha
