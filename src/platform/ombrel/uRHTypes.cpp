#include "platform/ombrel/uRHTypes.h"

#include <iterator>

namespace folha {

namespace urhtypes_detail {

// One name per origin, in ordinal order.
constexpr const char *DescOrigemVerbas[] = {
    "Nenhuma",
    "Sindicato",
    "Centro de Custo",
    "Função",
    "Empresa",
    "Colaborador",
    "Preparação de Rescisão",
    "Planilha de Lançamentos",
    "Cartão Ponto",
    "Planilha de Lançamentos por Rateio",
    "Verba da Empresa",
    "Verba Espelho",
    "Faltas",
    "Situação",
    "Tomador de Serviço",
    "Planilha de Tomadores",
    "Dependente de Pensão",
    "Parcelamento",
    "Planilha de Lançamentos (Valor)",
    "Planilha de Lançamentos por Rateio (Valor)",
    "Cálculo de Adiantamento Salarial",
    "Cálculo de Férias",
    "Exclusão por Sindicato",
    "Exclusão por Centro de Custo",
    "Exclusão por Função",
    "Exclusão por Empresa",
    "Exclusão por Colaborador",
    "Exclusão por Preparação de Rescisão",
    "Exclusão por Tomador de Serviço",
    "Exclusão por Situação",
    "Plano de Saúde",
    "Reembolso de Plano de Saúde",
    "Crédito do Trabalhador",
};
static_assert(std::size(DescOrigemVerbas) == size_t(EnumCount<TOrVerba>()), "one name per origin");

} // namespace urhtypes_detail

std::string TPreencheCombosRH::GetDescOrigemVerbas(TOrVerba origem) {
    int i = Ord(origem);
    if (i < 0 || i >= EnumCount<TOrVerba>())
        return "";
    return urhtypes_detail::DescOrigemVerbas[i];
}

namespace {
std::string Nome(std::initializer_list<const char *> prNomes, int prIndice) {
    return prIndice < 0 || prIndice >= int(prNomes.size()) ? "" : prNomes.begin()[prIndice];
}
} // namespace

std::string TPreencheCombosRH::GetDescColIncAdic(int prIncidencia) {
    return Nome({"Nenhuma", "Salário base", "Salário mínimo", "Piso salarial", "Base sindical"}, prIncidencia);
}

std::string TPreencheCombosRH::GetDescTipoMediaSindicato(int prTipo) {
    return Nome({"Férias", "13º salário", "Situação", "Aviso prévio"}, prTipo);
}

std::string TPreencheCombosRH::GetDescTipoComboCalc(int prTipo) {
    return Nome({"Todos", "Folha normal", "Férias", "Adiantamento de 13º salário", "13º salário",
                 "Complemento de 13º salário", "Adiantamento salarial", "Folha complementar",
                 "Participação nos lucros"},
                prTipo);
}

std::string TPreencheCombosRH::GetNomeFormaPag(int prForma) {
    return Nome({"Mensal", "Quinzenal", "Diario", "Semanal"}, prForma);
}
std::string TPreencheCombosRH::GetNomeTipoCol(int prTipo) {
    return Nome({"Mensalista", "Diarista", "Horista", "Comissionado", "Horista_especial"}, prTipo);
}
std::string TPreencheCombosRH::GetNomeSexo(int prSexo) { return Nome({"Feminino", "Masculino"}, prSexo); }

} // namespace folha
