#include "import/webhr/uImportacaoZUBRAJsonEventos.h"

#include "import/webhr/uImportacaoZUBRA.h"
#include "platform/StringUtils.h"

#include <initializer_list>
#include <map>

namespace folha {

namespace {
constexpr auto X = TTipoPropriedadeJson::tpjTexto, I = TTipoPropriedadeJson::tpjInteiro,
               N = TTipoPropriedadeJson::tpjDecimal, Dt = TTipoPropriedadeJson::tpjData;

//! The members of an event: the employee's positions first (an unread one, the company, the employee's web-HR
//! identifier and code), then the event's own.
TLeiauteJsonEvento DoColaborador(std::initializer_list<TPropriedadeJson> prProprios) {
    TLeiauteJsonEvento l{{{"", X}, {"empresa", I}, {"id_colaborador", I}, {"colaborador", I}}};
    l.Posicoes.insert(l.Posicoes.end(), prProprios);
    return l;
}

const std::map<int, TLeiauteJsonEvento> &Leiautes() {
    static const std::map<int, TLeiauteJsonEvento> l{
        {31, DoColaborador({{"id_contrato", I}, {"contrato", I}, {"inicio", Dt}, {"fim", Dt}, {"dias_prazo", I}})},
        {54, DoColaborador({{"id", I},
                            {"situacao", I},
                            {"inicio", Dt},
                            {"id_medico", I},
                            {"medico", I},
                            {"data_estabilidade", Dt},
                            {"tipo_acidente", I},
                            {"cid", X},
                            {"dias_documento", I},
                            {"atestado_inicio", Dt},
                            {"atestado_dias", I},
                            {"atestado_fim", Dt},
                            {"decorrente", X},
                            {"afastamento_inicio", Dt},
                            {"afastamento_dias", I},
                            {"afastamento_fim", Dt},
                            {"beneficio_deferido", X},
                            {"data_pericia", Dt},
                            {"numero_beneficio", X},
                            {"data_parto", Dt},
                            {"data_estabilidade", Dt},
                            {"sindicato", I},
                            {"observacao", X},
                            {"situacao_auxiliar", I},
                            {"", X}})},
        {58, DoColaborador({{"", X},
                            {"motivo", I},
                            {"centro_custo", I},
                            {"data_aviso", Dt},
                            {"data_rescisao", Dt},
                            {"reposicao_vaga", X},
                            {"data_notificacao", Dt},
                            {"projecao_aviso", Dt},
                            {"data_pagamento", Dt},
                            {"", X},
                            {"dias_trabalhados", I},
                            {"dias_indenizados", I}})},
        {106, DoColaborador({{"", X}, {"data", Dt}, {"centro_custo", I}, {"tipo", X}, {"quantidade", N}})},
        {108, DoColaborador({{"", X}, {"data", Dt}, {"verba", I}, {"referencia", N}, {"valor", N}})},
        {110, DoColaborador({{"", X}, {"data", Dt}, {"tipo", I}, {"horas", N}, {"tipo_desconto", I}, {"tipo_dsr", I}})},
        {116, DoColaborador({{"id_dependente", I},
                             {"dependente", X},
                             {"operadora", I},
                             {"convenio", I},
                             {"data", Dt},
                             {"mensalidade", N},
                             {"coparticipacao", N},
                             {"nao_paga_mensalidade", X}})},
        {119, DoColaborador({{"data", Dt}, {"texto", X}})},
        {120, DoColaborador({{"data", Dt}, {"inicio", Dt}, {"dias", I}, {"retorno", Dt}, {"texto", X}})},
        {121, DoColaborador({{"data", Dt},
                             {"diaria", X},
                             {"observacao", X},
                             {"tipo_quadro_horario", I},
                             {"hora", X},
                             {"", X},
                             {"tipo_falta", X}})},
        {138,
         DoColaborador({{"id_contrato", I}, {"", X}, {"verba", I}, {"data", Dt}, {"referencia", N}, {"valor", N}})},
    };
    return l;
}

TPropriedadesJson PropriedadesDe(int prCodigo) {
    std::vector<TPropriedadeJson> p;
    for (const TPropriedadeJson &m : LeiauteJsonEvento(prCodigo)->Posicoes)
        if (*m.Nome)
            p.push_back(m);
    return TPropriedadesJson(std::move(p));
}
} // namespace

const TLeiauteJsonEvento *LeiauteJsonEvento(int prCodigo) {
    const auto it = Leiautes().find(prCodigo);
    return it == Leiautes().end() ? nullptr : &it->second;
}

template <int Codigo> const TPropriedadesJson &Tjson_evento_php<Codigo>::Propriedades() const {
    static const TPropriedadesJson p = PropriedadesDe(Codigo);
    return p;
}

template <int Codigo> std::string Tjson_evento_php<Codigo>::GetStringImportacao() const {
    std::string linha;
    bool primeiro = true;
    for (const TPropriedadeJson &m : LeiauteJsonEvento(Codigo)->Posicoes) {
        if (!primeiro)
            linha += ";";
        primeiro = false;
        if (*m.Nome)
            linha += StringReplace(Valor(m.Nome), ";", "§");
    }
    return linha;
}

namespace {
// The record classes of the event codes receive the lines of their JSON rows through the import manager.
const bool registrados = RegistraConversorJSONZubra(31, ConverteJSONPorClasse<Tjson_verde_amarelo_php>) &&
                         RegistraConversorJSONZubra(54, ConverteJSONPorClasse<Tjson_afastamento_php>) &&
                         RegistraConversorJSONZubra(58, ConverteJSONPorClasse<Tjson_rescisao_php>) &&
                         RegistraConversorJSONZubra(106, ConverteJSONPorClasse<Tjson_dado_tomador_php>) &&
                         RegistraConversorJSONZubra(108, ConverteJSONPorClasse<Tjson_lancamento_php>) &&
                         RegistraConversorJSONZubra(110, ConverteJSONPorClasse<Tjson_falta_php>) &&
                         RegistraConversorJSONZubra(116, ConverteJSONPorClasse<Tjson_plano_saude_php>) &&
                         RegistraConversorJSONZubra(117, ConverteJSONPorClasse<Tjson_plano_saude_php>) &&
                         RegistraConversorJSONZubra(119, ConverteJSONPorClasse<Tjson_advertencia_lancamento_php>) &&
                         RegistraConversorJSONZubra(120, ConverteJSONPorClasse<Tjson_suspensao_lancamento_php>) &&
                         RegistraConversorJSONZubra(121, ConverteJSONPorClasse<Tjson_cartao_ponto_php>) &&
                         RegistraConversorJSONZubra(138, ConverteJSONPorClasse<Tjson_Lancamento_Intermitente_php>);
} // namespace

} // namespace folha
