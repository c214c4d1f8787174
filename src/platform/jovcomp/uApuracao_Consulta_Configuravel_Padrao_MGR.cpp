#include "platform/jovcomp/uApuracao_Consulta_Configuravel_Padrao_MGR.h"

#include "platform/jovcomp/uDialogs.h"

namespace folha {

TApuracao_Consulta_Configuravel_Padrao_MGR::~TApuracao_Consulta_Configuravel_Padrao_MGR() { delete FParser; }

std::vector<TCampoConsulta> TApuracao_Consulta_Configuravel_Padrao_MGR::GetObjCarregaForm() {
    std::string empresas;
    for (int e : FEmpresa)
        empresas += (empresas.empty() ? "" : ",") + std::to_string(e);
    return {{"empresa", empresas},
            {"plano", std::to_string(FPlanoConfiguracao)},
            {"descricao_plano", FDescPlanoConfiguracao},
            {"quadro", std::to_string(FQuadro)}};
}

void TApuracao_Consulta_Configuravel_Padrao_MGR::SetCarregaFormulas() {
    // The plan's description, as the host shows it beside the plan.
    TSQLMGR::Emprestimo q;
    q->CommandText(
        "select BDDESCPLACONSCONF from TPLANOCONSCONF where BDCODSIS = " + std::to_string(TPublicas::GetSistema()) +
        " and BDCODPLACONSCONF = " + std::to_string(FPlanoConfiguracao));
    FDescPlanoConfiguracao = q->IsEmpty() || q->Fields(0).IsNull() ? "" : q->Fields(0).AsString();
}

void TApuracao_Consulta_Configuravel_Padrao_MGR::SetCarregaFormulasCompletaCalculo() {
    if (FCampoFormula.empty())
        DlgWarOk("Falta informar o metodo SetNomeCampoTabela com suas propriedades !");
}

void TApuracao_Consulta_Configuravel_Padrao_MGR::SetFinalizaBarra() {
    delete FParser;
    FParser = nullptr;
    FStatusProgresso.reset();
}

void TApuracao_Consulta_Configuravel_Padrao_MGR::CriaStatusProgresso(int prTipo, const std::string &prTitulo) {
    FStatusProgresso = TfrStatusProcesso::createStatusProcess(prTipo, 1);
    FStatusProgresso->AoAlterar = [this](const TfrStatusProcesso &s) {
        if (FMostraProgresso)
            FMostraProgresso(s.LabelSecundario().empty() ? s.LabelPrincipal()
                                                         : s.LabelPrincipal() + s.LabelSecundario());
    };
    FStatusProgresso->SetLabelPrincipal(prTitulo);
}

void TApuracao_Consulta_Configuravel_Padrao_MGR::Progresso(const std::string &prTexto) {
    if (FStatusProgresso)
        FStatusProgresso->SetLabelSecundario(prTexto);
    else if (FMostraProgresso)
        FMostraProgresso(prTexto);
}

} // namespace folha
