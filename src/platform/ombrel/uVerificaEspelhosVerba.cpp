#include "platform/ombrel/uVerificaEspelhosVerba.h"

#include "platform/EnumOrdinal.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

TVerificaEspelhosVerba::TVerificaEspelhosVerba(TComponent *prComponente) : FComponente(prComponente) {}

std::string TVerificaEspelhosVerba::DescricaoTipoCalculo(TTipoCalculoRH prTipo) {
    static const char *const nomes[] = {"Todos",
                                        "Folha Normal",
                                        "Adiantamento Salarial",
                                        "Adiantamento do 13º Salário",
                                        "13º Salário",
                                        "Complemento do 13º Salário",
                                        "Férias",
                                        "Participação nos Lucros",
                                        "Folha Complementar",
                                        "Rescisão",
                                        "Médias"};
    const int t = int(prTipo);
    return std::to_string(t) + " - " + (t >= 0 && t < int(std::size(nomes)) ? nomes[t] : "");
}

void TVerificaEspelhosVerba::Carrega() {
    FEspelhos.clear();
    FTiposDaBase.clear();
    for (const auto &linha :
         ConexaoAtual()->Query("select BDCODCTP, BDCODVER, BDCODVERCVE from QRH_BASE_TCALCVESP").rows) {
        FTiposDaBase[int(linha.at(1).AsInteger())].insert(int(linha.at(0).AsInteger()));
        FEspelhos.insert(int(linha.at(2).AsInteger()));
    }
    FCarregado = true;
}

void TVerificaEspelhosVerba::Execute() {
    if (!FVerbas || FVerbas->Count() == 0)
        return;
    if (!FCarregado)
        Carrega();
    if (FEspelhos.empty())
        return;
    for (const auto &item : *FVerbas) {
        const TVerbaCalc &v = *item;
        if (!FEspelhos.count(v.wVerba))
            continue;
        const auto tipos = FTiposDaBase.find(v.wVerba);
        for (int t = 1; t < EnumCount<TTipoCalculoRH>(); ++t) {
            const TTipoCalculoRH tipo = TTipoCalculoRH(t);
            if (!FTiposCalculo.Contains(tipo))
                continue;
            // A row of type 0 mirrors the item in every calculation.
            if (tipos != FTiposDaBase.end() && (tipos->second.count(t) || tipos->second.count(0)))
                continue;
            if (!FAvisados.insert({FCodEmp, {v.wVerba, t}}).second)
                continue;
            const std::string texto = "A verba " + std::to_string(v.wVerba) + " - " + v.GetDescVer() +
                                      " é verba espelho e não tem espelho configurado para o tipo de cálculo " +
                                      DescricaoTipoCalculo(tipo) + ": o cálculo desse tipo não a levará.";
            if (FInconsistencias)
                FInconsistencias->Add_Atencao(texto, TCategoriaInconsistencia{"Empresa: " + std::to_string(FCodEmp)});
            else
                DlgWarOk(texto);
        }
    }
}

} // namespace folha
