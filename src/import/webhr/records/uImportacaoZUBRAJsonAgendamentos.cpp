#include "import/webhr/records/uImportacaoZUBRAJsonAgendamentos.h"

#include "import/webhr/uImportacaoZUBRA.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace folha {

namespace {
constexpr auto T = TTipoPropriedadeJson::tpjTexto, I = TTipoPropriedadeJson::tpjInteiro,
               R = TTipoPropriedadeJson::tpjDecimal, D = TTipoPropriedadeJson::tpjData;

//! The members every schedule carries, followed by its own.
std::vector<TPropriedadeJson> Com(std::vector<TPropriedadeJson> prProprios) {
    std::vector<TPropriedadeJson> p{{"empresaId", I}, {"funcionarioId", I}, {"codigo", I}};
    p.insert(p.end(), prProprios.begin(), prProprios.end());
    return p;
}

//! The advance's code (56) and the 13th salary's (57) as two classes of one layout.
struct Tjson_adiantamento13_agendamento_php : Tjson_salario13_agendamento_php {
    Tjson_adiantamento13_agendamento_php() : Tjson_salario13_agendamento_php(56) {}
};
} // namespace

std::string Tjson_agendamento_php::Linha(int prCodigo, const std::vector<std::string> &prCampos) const {
    if (Trim(Valor("empresaId")).empty())
        throw EDadosInvalidos("Empresa não informada: a tag \"empresaId\" é obrigatória");
    std::string linha =
        std::to_string(prCodigo) + ";" + Valor("empresaId") + ";" + Valor("funcionarioId") + ";" + Valor("codigo");
    for (const std::string &c : prCampos)
        linha += ";" + StringReplace(c, ";", "§");
    return linha;
}

const TPropriedadesJson &Tjson_alteracao_salarial_php::Propriedades() const {
    static const TPropriedadesJson p(
        Com({{"data", D}, {"percentual", R}, {"valor", R}, {"tipo", I}, {"motivo", T}, {"funcaoId", I}}));
    return p;
}

std::string Tjson_alteracao_salarial_php::GetStringImportacao() const {
    return Linha(51, {"", Valor("data"), Valor("percentual"), Valor("valor"), Valor("tipo"), Valor("motivo"),
                      Valor("funcaoId")});
}

const TPropriedadesJson &Tjson_alteracao_funcao_php::Propriedades() const {
    static const TPropriedadesJson p(Com({{"data", D}, {"motivo", T}, {"funcaoCodigo", I}}));
    return p;
}

std::string Tjson_alteracao_funcao_php::GetStringImportacao() const {
    return Linha(52, {Valor("data"), Valor("motivo"), Valor("funcaoCodigo")});
}

const TPropriedadesJson &Tjson_alteracao_quadro_horario_php::Propriedades() const {
    static const TPropriedadesJson p(Com({{"data", D},
                                          {"motivo", T},
                                          {"quadroHorarioCodigo", I},
                                          {"horarioNoturno", I},
                                          {"regimeJornada", I},
                                          {"tipoJornada", I},
                                          {"tipoEscala", I}}));
    return p;
}

std::string Tjson_alteracao_quadro_horario_php::GetStringImportacao() const {
    return Linha(53, {Valor("data"), Valor("motivo"), Valor("quadroHorarioCodigo"), Valor("horarioNoturno"),
                      Valor("regimeJornada"), Valor("tipoJornada"), Valor("tipoEscala")});
}

const TPropriedadesJson &Tjson_agendamento_ferias_php::Propriedades() const {
    static const TPropriedadesJson p(Com({{"inicioGozo", D}, {"fimGozo", D}, {"diasAbono", I}, {"adiantamento13", I}}));
    return p;
}

std::string Tjson_ferias_php::GetStringImportacao() const {
    return Linha(55, {"", Valor("inicioGozo"), Valor("fimGozo"), Valor("diasAbono"), Valor("adiantamento13")});
}

const TPropriedadesJson &Tjson_salario13_agendamento_php::Propriedades() const {
    static const TPropriedadesJson p(Com({{"competencia", T}, {"proporcao", I}, {"percentual", R}}));
    return p;
}

std::string Tjson_salario13_agendamento_php::GetStringImportacao() const {
    // position 5, the kind, is the record class's own
    return Linha(FCodigo, {"", "", Valor("competencia"), Valor("proporcao"), Valor("percentual")});
}

namespace {
const bool registrados = RegistraConversorJSONZubra(51, ConverteJSONPorClasse<Tjson_alteracao_salarial_php>) &&
                         RegistraConversorJSONZubra(52, ConverteJSONPorClasse<Tjson_alteracao_funcao_php>) &&
                         RegistraConversorJSONZubra(53, ConverteJSONPorClasse<Tjson_alteracao_quadro_horario_php>) &&
                         RegistraConversorJSONZubra(55, ConverteJSONPorClasse<Tjson_ferias_php>) &&
                         RegistraConversorJSONZubra(56, ConverteJSONPorClasse<Tjson_adiantamento13_agendamento_php>) &&
                         RegistraConversorJSONZubra(57, ConverteJSONPorClasse<Tjson_salario13_agendamento_php>);
} // namespace

} // namespace folha
