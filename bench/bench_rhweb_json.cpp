// The web HR's collaborator JSON turned into the employee's record line (192 positions), as the import
// does for every JSON row before the record class maps it: the reading of the object, the members set by
// kind (dates, decimal numbers, codes) and the line written. No database. Counter: rows per second.
#include "import/webhr/uImportacaoZUBRAJsonColaborador.h"

#include <benchmark/benchmark.h>

using namespace folha;

namespace {

// One fixed admission record is converted over and over, and the loop keeps nothing between
// passes, so each one pays for the full reading of the text. The record mixes the forms a
// converter has to handle: dates as 21/08/1994, 2026-03-02 and 2026-02-25T10:15:00, decimals as
// "1,68", "7.33" and a bare 61.5, codes as numbers or as text such as "09", and nulls. The raw
// literal lets the JSON keep its quotes and line breaks without escapes.
const char *const cAdmissao = R"({
    "tipo": "funcionario", "empresaId": 1, "funcionarioContribuinteId": 0, "vFuncionarioContribuinteId": null,
    "nome": "Marina Duarte", "email": "marina.duarte@exemplo.com.br", "enderecoCep": "89201-100",
    "enderecoLogradouroId": 40, "endereco": "Rua XV de Novembro", "enderecoNumero": "1200",
    "enderecoComplemento": "casa 2; fundos", "enderecoBairro": "Centro", "enderecoCidadeId": 4209102,
    "dddTelefone": "047", "telefone": "3422-1100", "dddCelular": "047", "celular": "99111-2233",
    "estrangeiroEnderecoPaisId": null, "estrangeiroEndereco": null, "estrangeiroEnderecoNumero": null,
    "tipoSanguineoId": 5, "etniaId": 4, "sexo": 0, "ehDeficiente": 0, "deficienciaCota": 0, "deficienciaFisica": 0,
    "altura": "1,68", "peso": 61.5, "paisNascimentoId": 1058, "nascimentoCidadeId": 4202404, "estadoCivilId": 1,
    "nascimentoData": "21/08/1994", "grauInstrucaoId": "09", "paisNacionalidadeId": 1058,
    "estrangeiroDataChegadaBrasil": null, "admissaoData": "2026-03-02", "cadastroData": "2026-02-25T10:15:00",
    "admissaoTipoId": 2, "contratoTipoId": 1, "ocupacaoNatureza": 1, "cpf": "529.982.247-25", "rg": "4.567.890",
    "rgOrgaoEmissor": "SSP", "rgEmissao": "10/01/2008", "rgUf": "SC", "tituloEleitor": "012345678901",
    "pisNumero": "123.45678.90-1", "pisEmissao": "2009-06-01", "carteiraTrabalho": "1234567",
    "carteiraTrabalhoSerie": "0012", "carteiraTrabalhoEmissao": "2008-03-01", "carteiraTrabalhoUf": "SC",
    "maeNome": "Maria Duarte", "paiNome": "José Duarte", "categoriaeSocialId": 101, "fgtsOcorrenciaId": 1,
    "regimePrevidenciario": 1, "regimeTrabalhistaId": 1, "sindicatoId": 2, "sindicalizado": 1, "classeId": 0,
    "regimeJornadaTrabalhoId": 1, "tipoJornada": 2, "quadroHorarioId": 1, "cargoId": 3, "formaPagamento": 0,
    "salarioInicial": "3250,00", "horaMensal": "220,00", "horaSemanal": 44, "horaDiaria": "7.33",
    "insalubridadeAdicional": "20,00", "insalubridadeIncidenciaId": 2, "prazoExperiencia": 45,
    "prazoExperienciaFim": "16/04/2026", "prazoExperienciaProrrogacao": 45,
    "prazoExperienciaProrrogacaoFim": "31/05/2026", "bancoId": 2, "bancoContaAgencia": "1", "bancoConta": "10027",
    "bancoContaDigito": "4", "bancoContaTipoId": 1, "vbancoModoPagamento": 0, "recebeValeRefeicao": 1,
    "recebeValeTransporte": 0, "percentualAdiantamento": "40,00", "recebeAdiantamento": 1, "descSimpIRRF": 1,
    "observacao": "Admitida pelo RH web", "qualificacaoStatus": 3, "qualificacaoMensagem": null
})";

// The template argument selects the class that does the conversion. The call's result goes
// straight to DoNotOptimize, so the compiler cannot drop the work as unused.
void BM_LinhaDoJsonColaborador(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ConverteJSONPorClasse<Tjson_funcionario_contribuinte_php>(cAdmissao));
    // Set after the loop, when the iteration count is final. kIsRate makes the library divide the
    // count by the elapsed time: 2,000 iterations in half a second show as 4,000 rows per second.
    state.counters["linhas/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// With no argument or iteration count given, the library itself picks enough passes for a steady
// figure, which suits a conversion this short.
BENCHMARK(BM_LinhaDoJsonColaborador);

} // namespace

BENCHMARK_MAIN();
