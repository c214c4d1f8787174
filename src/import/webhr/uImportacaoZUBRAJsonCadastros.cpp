#include "import/webhr/uImportacaoZUBRAJsonCadastros.h"

#include "import/webhr/uImportacaoZUBRA.h"
#include "platform/StringUtils.h"

namespace folha {

namespace {

constexpr auto Dt = TTipoPropriedadeJson::tpjData, In = TTipoPropriedadeJson::tpjInteiro,
               De = TTipoPropriedadeJson::tpjDecimal, Li = TTipoPropriedadeJson::tpjLista;

TPropriedadesJson PropriedadesDe(const TDefinicaoLinhaJson &d) { return PropriedadesDasPosicoes(d.Campos, d.Extras); }

// The address of an institution or an agent.
std::vector<TCampoLinhaJson> LinhaEntidadeEstagio() {
    return {{1, "id", In},
            {2, "vId", In},
            {3, "cnpj"},
            {4, "nome"},
            {5, "endereco"},
            {6, "cep"},
            {7, "enderecoLogradouroId"},
            {8, "enderecoNumero"},
            {9, "enderecoComplemento"},
            {10, "enderecoBairro"},
            {11, "cidadeIbge", In}};
}

} // namespace

std::string Tjson_linha_php::GetStringImportacao() const {
    const TDefinicaoLinhaJson &d = Definicao();
    return LinhaDasPosicoes(*this, d.Codigo, d.QtdCampos, d.Campos);
}

#define FOLHA_JSON_DEFINICAO(Classe, ...)                                                                              \
    const TDefinicaoLinhaJson &Classe::Definicao() const {                                                             \
        static const TDefinicaoLinhaJson d = __VA_ARGS__;                                                              \
        return d;                                                                                                      \
    }                                                                                                                  \
    const TPropriedadesJson &Classe::Propriedades() const {                                                            \
        static const TPropriedadesJson p = PropriedadesDe(Definicao());                                                \
        return p;                                                                                                      \
    }

// The dependant: its purposes are one number of flags (1 income tax, 2 family allowance, 4 health plan)
// that the three flag positions read each for its own.
FOLHA_JSON_DEFINICAO(Tjson_dependente_php, {5,
                                            25,
                                            {{1, "empresaId", In},
                                             {2, "funcionarioId", In},
                                             {3, "vFuncionarioId", In},
                                             {4, "id", In},
                                             {5, "vId", In},
                                             {6, "cpf"},
                                             {7, "nome"},
                                             {8, "nascimentoData", Dt},
                                             {9, "nascimentoLocal"},
                                             {10, "cidadeIbge", In},
                                             {11, "cartorio"},
                                             {12, "entregaData", Dt},
                                             {13, "registro", In},
                                             {14, "parentesco", In},
                                             {15, "tipoDependenteESocial", In},
                                             {16, "matricula"},
                                             {17, "invalido", In},
                                             {18, "livro"},
                                             {19, "folha"},
                                             {20, "finalidades", In},
                                             {21, "finalidades", In},
                                             {22, "finalidades", In},
                                             {23, "irReferencia"},
                                             {24, "descricao"}},
                                            {}})

FOLHA_JSON_DEFINICAO(Tjson_estagio_instituicao_ensino_php, {7, 12, LinhaEntidadeEstagio(), {}})
FOLHA_JSON_DEFINICAO(Tjson_estagio_agente_integracao_php, {8, 12, LinhaEntidadeEstagio(), {}})

FOLHA_JSON_DEFINICAO(Tjson_estagio_php, {9,
                                         21,
                                         {{1, "empresaId", In},
                                          {2, "id", In},
                                          {3, "vId", In},
                                          {4, "instituicaoEnsinoId", In},
                                          {5, "vInstituicaoEnsinoId", In},
                                          {6, "agenteIntegracaoId", In},
                                          {7, "vAgenteIntegracaoId", In},
                                          {8, "funcionarioId", In},
                                          {9, "vFuncionarioId", In},
                                          {10, "inicioData", Dt},
                                          {11, "natureza", In},
                                          {12, "nivel", In},
                                          {13, "areaAtuacao"},
                                          {14, "apolice"},
                                          {15, "bolsaValor", De},
                                          {16, "duracaoDias", In},
                                          {17, "terminoPrevistoData", Dt},
                                          {18, "coordenadorCpf"},
                                          {19, "coordenadorNome"}},
                                         {}})

// The preliminary admission's line has no leading position: the company is at position 0.
FOLHA_JSON_DEFINICAO(Tjson_admissao_preliminar_php, {30,
                                                     25,
                                                     {{0, "empresaId", In},
                                                      {1, "id", In},
                                                      {2, "tipoCadastro", In},
                                                      {3, "tipoAdmissao", In},
                                                      {4, "classe", In},
                                                      {5, "nome"},
                                                      {6, "matricula"},
                                                      {7, "nascimentoData", Dt},
                                                      {8, "admissaoData", Dt},
                                                      {9, "cpf"},
                                                      {10, "pis"},
                                                      {11, "recibo"},
                                                      {12, "vId", In},
                                                      {13, "integracaoData", Dt},
                                                      {14, "statusQualificacao", In},
                                                      {15, "observacao"},
                                                      {16, "orientacao"},
                                                      {17, "categoriaESocial", In},
                                                      {18, "funcaoId", In},
                                                      {19, "tipo", In},
                                                      {20, "salarioBase", De},
                                                      {21, "tipoContrato", In},
                                                      {22, "prazo1Dias", In},
                                                      {23, "prazo1FimData", Dt},
                                                      {24, "matricula"}},
                                                     {}})

FOLHA_JSON_DEFINICAO(Tjson_centro_custo_lancamento_php, {109,
                                                         10,
                                                         {{1, "empresaId", In},
                                                          {2, "funcionarioId", In},
                                                          {3, "vFuncionarioId", In},
                                                          {5, "referenciaData", Dt},
                                                          {6, "verbaId", In},
                                                          {7, "centroCustoId", In},
                                                          {8, "referencia", De},
                                                          {9, "valor", De}},
                                                         {}})

FOLHA_JSON_DEFINICAO(Tjson_Contrato_Intermitente_php, {140,
                                                       28,
                                                       {{1, "empresaId", In},
                                                        {2, "funcionarioId", In},
                                                        {3, "vFuncionarioId", In},
                                                        {4, "id", In},
                                                        {5, "vId", In},
                                                        {6, "convocacaoData", Dt},
                                                        {7, "convocacaoHora"},
                                                        {8, "convocacaoComunicado"},
                                                        {9, "inicioServicoData", Dt},
                                                        {10, "fimServicoData", Dt},
                                                        {11, "pagamentoData", Dt},
                                                        {12, "localTrabalho", In},
                                                        {13, "cep"},
                                                        {14, "enderecoLogradouroId"},
                                                        {15, "endereco"},
                                                        {16, "enderecoNumero"},
                                                        {17, "enderecoComplemento"},
                                                        {18, "enderecoBairro"},
                                                        {19, "cidadeIbge", In},
                                                        {20, "aceiteId", In},
                                                        {21, "aceiteData", Dt},
                                                        {22, "aceiteHora"},
                                                        {23, "recusaMotivo"},
                                                        {26, "quadroHorarioId", In},
                                                        {27, "aceiteComunicado"}},
                                                       {{"datasAlternadas", Li}}})

#undef FOLHA_JSON_DEFINICAO

namespace {
// The record classes of these codes receive the lines of their JSON rows through the import manager.
const bool registrados = RegistraConversorJSONZubra(5, ConverteJSONPorClasse<Tjson_dependente_php>) &&
                         RegistraConversorJSONZubra(7, ConverteJSONPorClasse<Tjson_estagio_instituicao_ensino_php>) &&
                         RegistraConversorJSONZubra(8, ConverteJSONPorClasse<Tjson_estagio_agente_integracao_php>) &&
                         RegistraConversorJSONZubra(9, ConverteJSONPorClasse<Tjson_estagio_php>) &&
                         RegistraConversorJSONZubra(30, ConverteJSONPorClasse<Tjson_admissao_preliminar_php>) &&
                         RegistraConversorJSONZubra(109, ConverteJSONPorClasse<Tjson_centro_custo_lancamento_php>) &&
                         RegistraConversorJSONZubra(140, ConverteJSONPorClasse<Tjson_Contrato_Intermitente_php>);
} // namespace

} // namespace folha
