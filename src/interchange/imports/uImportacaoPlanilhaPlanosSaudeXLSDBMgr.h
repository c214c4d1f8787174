#pragma once
// The health-plan import: the monthly fee and co-participation of each holder and dependant, from the
// system's own health-plan spreadsheet (operators and plans in its header, two columns per agreement) or
// from two simpler layouts of one amount a line, into the co-participation write sets the host's review
// form writes in one transaction. Any error of the simpler layouts imports nothing.
#include "platform/Currency.h"
#include "platform/jovcomp/uImportacao_Padrao_MGR.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha {

//! An amount handed to the writers: null (not charged) or a value.
struct TValorPlano {
    bool Nulo = true;
    Currency Valor;
};

class TImportacaoPlanilhaPlanosSaudeXLSDBMgr : public TImportacao_Empresa_Padrao_JOV_MGR {
public:
    using TImportacao_Empresa_Padrao_JOV_MGR::TImportacao_Empresa_Padrao_JOV_MGR;
    ~TImportacaoPlanilhaPlanosSaudeXLSDBMgr() override;
    static TImportacaoPlanilhaPlanosSaudeXLSDBMgr *CreateMgr(TComponent *prOwner);
    std::string ClassName() const override { return "TImportacaoPlanilhaPlanosSaudeXLSDBMgr"; }

    void Inicializa() override;
    void Execute() override;
    void CriaDAONodos() override;
    void ChamaProcessoTreeView() override;
    //! Loads the keys of the amounts stored for the company and month, which an import replaces only when
    //! FSubstituirImportacao is set.
    void SetDAOCoPartExistentes(int prEmpresa, int prReferencia, const std::string &prCondicao);
    //! The cells of a line of the other layouts (FTipoImpPlanSaude 1 or 2): "R$" removed and trimmed;
    //! codes that are not integers read -3.
    void GetDadosLinha(std::string &prLinha, int &prColaborador, std::string &prNome, std::string &prCPF,
                       std::string &prMarcador, std::string &prValor, int &prDependente);

    std::unique_ptr<TDAOFactory> FValoresCol, FValoresDep;
    int FTipoImpPlanSaude = 0;
    bool FSubstituirImportacao = false;
    bool FImportarDemitidos = false;
    int FEmpresa = 0, FColaborador = 0, FDependente = 0;
    std::string FNomeCol, FNomeDep;
    int FReferencia = 0;
    bool FImpCol = false;
    int FCodPlaConvSau = 0, FCodConvenio = 0, FCodOperadora = 0;
    bool FEhMensalidade = false;
    std::vector<std::string> FSLColInsOuAlt;
    //! The dialog text the run ended with ("" when it opened the review).
    std::string FMensagem;

private:
    bool LeCabecalho(std::string &prOperadoras, std::string &prCondPlanos);
    void LeLinhasProprio();
    void OutrasImportacoes();
    void InsertUpdateTitular(int prPlano, int prOperadora, int prConvenio, TValorPlano prCopar, TValorPlano prMens);
    void InsertUpdateDependente(int prPlano, int prOperadora, int prConvenio, TValorPlano prCopar, TValorPlano prMens);
    void GravaLinha(TDAOFactory &prDAO, bool prDependente, int prPlano, int prOperadora, int prConvenio,
                    TValorPlano prCopar, TValorPlano prMens);
    std::string MontaLogTitularDep(bool prInserindo, bool prDependente, int prPlano, int prOperadora, int prConvenio,
                                   const TValorPlano &prCopar, const TValorPlano &prMens) const;
    static Currency TrataNumero(const std::string &prTexto);
    void Dialogo(const std::string &prTexto);

    std::vector<std::string> FLinhas;
    int FQtdSheets = 1;
    bool FXlsx = false;
    struct TConvenio {
        int Plano, Operadora, Convenio;
    };
    std::vector<TConvenio> FConvenios;
    std::set<std::string> FExistentes, FAvisados;
};

} // namespace folha
