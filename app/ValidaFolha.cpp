/*
 * Turns command-line text into numbers, dates, months and payroll kinds, and settles company and
 * employee codes against the database. The text helpers build on each other: NumeroDoTexto reads
 * the codes for ListaDeColaboradores and TipoAvulsaDoPedido, and DataDoTexto reads the payment
 * dates, so a refusal names the option at fault. Nothing is kept between calls: a refusal is
 * thrown as EDadosInvalidos, and a return means the value passed. EmpresaDoPedido goes before
 * ConfereColaboradores, which has no special case for company 0.
 */
#include "ValidaFolha.h"

#include "payroll/other/oneoff/uFolhasAvulsasGravadas.h"

#include "foundation/uCadastros.h"

#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"
#include "payroll/other/advance/uAdiantamentosGravados.h"
#include "payroll/uTiposDeFolha.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

namespace folha::app {

// Three kinds of bad text end in the one message below. For "12x", stoi answers 12 with usados 2
// against a size of 3, so the if fails; a number out of range fails there too; empty, non-numeric
// or overflowing text makes stoi throw, and the empty catch lets it fall through.
int NumeroDoTexto(const std::string &texto, const std::string &nome, int minimo, int maximo) {
    try {
        size_t usados = 0;
        const int n = std::stoi(texto, &usados);
        if (usados == texto.size() && n >= minimo && n <= maximo)
            return n;
    } catch (const std::exception &) {
    }
    throw EDadosInvalidos("Valor inválido em " + nome + ": \"" + texto + "\" (de " + std::to_string(minimo) + " a " +
                          std::to_string(maximo) + ")");
}

TDateTime DataDoTexto(const std::string &texto, const std::string &nome) {
    // The size test comes first because it makes the indexes 4 and 7 valid. It also refuses short
    // forms such as 2026-1-5 before ParseDate sees them.
    const std::optional<TDateTime> d =
        texto.size() == 10 && texto[4] == '-' && texto[7] == '-' ? ParseDate(texto) : std::nullopt;
    if (!d)
        throw EDadosInvalidos(nome + ": \"" + texto + "\" não é uma data AAAA-MM-DD válida");
    // What a date leads to (a vacation's last day, a projected notice, the next acquisition period) must
    // stay within the calendar: the last two years are left for that.
    if (d->Year() < 1900 || d->Year() > 9997)
        throw EDadosInvalidos(nome + ": " + texto + " está fora dos anos que a folha calcula (de 1900 a 9997)");
    return *d;
}

// Narrows the general kind to the one of a single payment date, keyed by the date as the number
// AAAAMMDD. The salary advance must be paid inside the month; the complementary kinds may be paid
// in a later month but not in an earlier one. Without a date the kind comes back unchanged, unless
// prior knowledge of the date is demanded by exigida.
const TTipoDeFolha *TipoComPagamento(const TTipoDeFolha *tipo, const std::string &pagamento, int competencia,
                                     bool exigida) {
    if (tipo->Nome() == "adiantamento-salarial") {
        // A month may have several advances: the advance date names one, and falls within the month.
        if (pagamento.empty()) {
            if (exigida)
                throw EDadosInvalidos("O adiantamento salarial se calcula pela data do adiantamento: informe "
                                      "--pagamento AAAA-MM-DD");
            return tipo;
        }
        const TDateTime data = DataDoTexto(pagamento, "--pagamento");
        if (data.Referencia() != competencia) {
            char texto[200];
            std::snprintf(texto, sizeof texto,
                          "--pagamento: o adiantamento salarial de %02d/%04d é pago dentro do mês (%s não é)",
                          competencia % 100, competencia / 100, pagamento.c_str());
            throw EDadosInvalidos(texto);
        }
        // The key keeps year, month and day in separate digits: 2026-01-15 gives 20260000 + 100 +
        // 15 = 20260115.
        return &TipoDeFolhaAdiantamentoSalarial(data.Year() * 10000 + data.Month() * 100 + data.Day());
    }
    const bool intermitente = tipo->Nome() == "complementar-intermitente";
    if (tipo->Nome() != "complementar" && !intermitente) {
        if (!pagamento.empty())
            throw EDadosInvalidos("--pagamento só se usa com --folha complementar, complementar-intermitente ou "
                                  "adiantamento-salarial");
        return tipo;
    }
    const std::string nome = intermitente ? "a folha complementar intermitente" : "a folha complementar";
    if (pagamento.empty()) {
        if (exigida)
            throw EDadosInvalidos(
                std::string(intermitente ? "A folha complementar intermitente" : "A folha complementar") +
                " se calcula pela data de pagamento: informe --pagamento AAAA-MM-DD");
        return tipo;
    }
    const TDateTime data = DataDoTexto(pagamento, "--pagamento");
    // Just the lower limit is checked: for 202601, a payment on 2025-12-31 is refused and one on
    // 2026-02-05 passes.
    if (data < PrimeiroDiaMes(competencia)) {
        char texto[160];
        std::snprintf(texto, sizeof texto, "--pagamento: %s de %02d/%04d não pode ser paga antes do mês (%s)",
                      nome.c_str(), competencia % 100, competencia / 100, pagamento.c_str());
        throw EDadosInvalidos(texto);
    }
    const int chave = data.Year() * 10000 + data.Month() * 100 + data.Day();
    return intermitente ? &TipoDeFolhaComplementarIntermitente(chave) : &TipoDeFolhaComplementar(chave);
}

// The month is not asked for but follows from the payment date: 2026-03-05 sets prCompetencia to
// 202603. It is set after the checks, so a refusal leaves the caller's variable untouched.
const TTipoDeFolha *TipoAvulsaDoPedido(const std::string &tipo, const std::string &pagamento, int &prCompetencia) {
    if (tipo.empty())
        throw EDadosInvalidos("Informe o tipo da folha avulsa: --tipo N (folha tipos-avulsa lista os tipos)");
    const int codigo = NumeroDoTexto(tipo, "--tipo", 1, 999999);
    if (pagamento.empty())
        throw EDadosInvalidos("A folha avulsa é a da data de pagamento: informe --pagamento AAAA-MM-DD");
    const TDateTime data = DataDoTexto(pagamento, "--pagamento");
    prCompetencia = data.Referencia();
    return &TipoDeFolhaAvulsa(codigo, data.Year() * 10000 + data.Month() * 100 + data.Day());
}

int CompetenciaDoTexto(const std::string &texto) {
    if (texto.empty())
        throw EDadosInvalidos("Informe a competência: --competencia AAAAMM");
    // Zero stands for text that could not be read whole; it is left to ReferenciaValida to refuse,
    // together with months that do not exist.
    int ref = 0;
    try {
        size_t usados = 0;
        ref = std::stoi(texto, &usados);
        if (usados != texto.size())
            ref = 0;
    } catch (const std::exception &) {
        ref = 0;
    }
    // The size is tested on the text because the number alone does not show leading zeros:
    // "0202601" reads as 202601 but has seven characters.
    if (texto.size() != 6 || !ReferenciaValida(ref))
        throw EDadosInvalidos("Competência inválida: \"" + texto + "\" (use AAAAMM, por exemplo 202601)");
    return ref;
}

std::vector<int> ListaDeColaboradores(const std::string &texto) {
    std::set<int> codigos;
    size_t inicio = 0;
    // The <= lets the loop read the empty piece after a trailing comma, so "1," and an empty text
    // are refused by NumeroDoTexto instead of being passed over. After the last piece fim is the
    // size, and inicio moves one past it, which ends the loop. "3,1,3" gives 1 and 3.
    while (inicio <= texto.size()) {
        const size_t fim = std::min(texto.find(',', inicio), texto.size());
        codigos.insert(NumeroDoTexto(texto.substr(inicio, fim - inicio), "--colaborador", 1, 999999999));
        inicio = fim + 1;
    }
    return {codigos.begin(), codigos.end()};
}

int EmpresaDoPedido(int empresa) {
    if (empresa) {
        // A company named outright needs only to exist; whether it is closed is not looked at
        // here.
        if (!EmpresaExiste(empresa))
            throw EDadosInvalidos("A empresa " + std::to_string(empresa) + " não existe");
        return empresa;
    }
    std::vector<TEmpresaCadastrada> empresas = EmpresasCadastradas();
    // A lone company is taken before the search for open ones, so it is answered even when closed.
    if (empresas.size() == 1)
        return empresas[0].codigo;
    // A closed company is no candidate: the only one still open is the database's company.
    std::vector<TEmpresaCadastrada> ativas;
    for (const TEmpresaCadastrada &e : empresas)
        if (!EmpresaInativa(e.codigo))
            ativas.push_back(e);
    if (ativas.size() == 1)
        return ativas[0].codigo;
    // Several open companies: the one the database names as its default, when the clerk named one.
    if (const int padrao = EmpresaPadrao())
        return padrao;
    // The message lists the closed companies as well, since those can still be asked for by
    // number.
    std::string lista;
    for (const auto &e : empresas)
        lista += (lista.empty() ? "" : ", ") + std::to_string(e.codigo);
    throw EDadosInvalidos(empresas.empty() ? std::string("O banco de dados não tem empresas")
                                           : "Informe a empresa: --empresa N (empresas: " + lista +
                                                 "; ou defina a empresa padrão do banco em QRH_EMPRESA_PADRAO)");
}

void ConfereColaboradores(int empresa, const std::vector<int> &colaboradores) {
    const std::vector<int> contratos = ContratosDaEmpresa(empresa);
    const std::set<int> existentes(contratos.begin(), contratos.end());
    // The missing codes are gathered before refusing, so one message names them all.
    std::string faltam;
    for (int c : colaboradores)
        if (!existentes.count(c))
            faltam += (faltam.empty() ? "" : ", ") + std::to_string(c);
    if (!faltam.empty())
        throw EDadosInvalidos("Colaborador(es) que não existem na empresa " + std::to_string(empresa) + ": " + faltam);
}

// A zero argument skips its own check. The company is tested first, so a wrong company is reported
// as such and not as a missing employee.
void ConfereEmpresaEColaborador(int empresa, int colaborador) {
    if (empresa && !EmpresaExiste(empresa))
        throw EDadosInvalidos("A empresa " + std::to_string(empresa) + " não existe");
    if (colaborador && !ContratoExiste(colaborador, empresa))
        throw EDadosInvalidos("O colaborador " + std::to_string(colaborador) + " não existe" +
                              (empresa ? " na empresa " + std::to_string(empresa) : std::string()));
}

const TTipoDeFolha *TipoDeFolhaDoTexto(const std::string &texto, const std::string &uso) {
    const TTipoDeFolha *tipo = TipoDeFolha(texto);
    if (!tipo)
        throw EDadosInvalidos("--folha: \"" + texto + "\" não é uma folha " + uso + " (" + NomesDosTiposDeFolha() +
                              ")");
    return tipo;
}

} // namespace folha::app
