// `folha notas`: the invoices a company's contributions depend on.
//   folha notas --tipo produtor-rural|contribuinte|cooperativa --empresa N --competencia AAAAMM --numero X
//               [--serie S] [--terceiro N] [--centro N] [--emissao AAAA-MM-DD] --valor X [--fpas P] [--rat P]
//               [--terceiros P] [--aquisicao N] [--retencao P] [--json]
//     records an invoice after the uniqueness test (the month's rural-production entry is one per company);
//   folha notas --tipo ... --empresa N --consulta [--json]    lists the company's invoices of the kind;
//   folha notas --funrural --empresa N --de AAAAMM --ate AAAAMM [--filiais] [--json]
//     the rural-production report with the contributions of each entry;
//   folha notas --tipo ... --excluir --chave N --sim [--empresa N]    deletes an invoice.
// Exit codes: 0 done, 2 bad usage, bad input or an invoice refused (nothing changed).
#include "Command.h"
#include "FalhaDoLote.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "payroll/other/invoices/uLancamentoNFProdRuralDBMGR.h"
#include "payroll/other/invoices/uNotasFiscais.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_notas {

using Json = nlohmann::ordered_json;
using folha_gravada::Dinheiro;
using folha_gravada::SemMarca;

// The options as typed, kept as text so that an empty string means "not given". Run relies on this
// to refuse options of another mode and to leave optional fields of the invoice alone.
struct Args {
    std::string tipo, empresa, competencia, numero, serie, terceiro, centro, emissao, valor, fpas, rat, terceiros,
        aquisicao, retencao, de, ate, chave;
    bool json = false, consulta = false, funrural = false, filiais = false, excluir = false, sim = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// Keeps a rate that was not typed (no value) apart from a rate typed as 0, which is passed on as a
// real zero.
std::optional<Currency> TaxaDoTexto(const std::string &texto, const std::string &nome) {
    if (texto.empty())
        return std::nullopt;
    return ValorOpcao(texto, nome);
}

std::string DataIso(TDateTime d) {
    // The text takes ten characters and the terminator, as in "2024-03-05".
    char t[16];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
    return t;
}
// A null date has no year or month to print, so it is caught before DataIso and becomes null in
// JSON.
Json DataJson(TDateTime d) { return d.IsNull() ? Json() : Json(DataIso(d)); }
// A code of 0 stands for "none" and becomes null, so a reader does not look for a record numbered
// 0.
Json Codigo(int c) { return c == 0 ? Json() : Json(c); }
// A rate keeps its four decimals (0.25 %, 0.125 %): a number, not money to the cent.
Json Taxa(Currency c) { return c.ToDouble(); }
// Trims the four decimals for reading: "0.2500" becomes "0.25 %", and "2.0000" loses its zeros and
// then the point, giving "2 %". The point stops the first loop, so the zeros of a whole number
// such as 10 are kept.
std::string TaxaTexto(Currency c) {
    std::string t = c.ToString(4);
    while (t.back() == '0')
        t.pop_back();
    if (t.back() == '.')
        t.pop_back();
    return t + " %";
}

void Imprime(const Json &j) {
    // The replace handler puts a substitute character where a stored text is not valid UTF-8; with
    // the default handler dump would throw. The -1 keeps the document on one line.
    std::cout << folha_gravada::NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)) << "\n";
}

// 0 selects the PF text and any other value the PJ one.
std::string DescricaoTipoNF(int tipoNF) {
    return tipoNF == 0 ? TLancamentoNFProdRuralMGR::GetMsgNFProdRuralPF()
                       : TLancamentoNFProdRuralMGR::GetMsgNFProdRuralPJ();
}

// The keys depend on the kind: series, rates and acquisition for the rural producer, withholding
// for the cooperative. The third party appears for all but the cooperative, and the cost centre
// for all but the rural producer. Free texts go through SemMarca because Imprime runs
// NumerosDeDinheiro over the whole dumped document.
Json NotaJson(const TNotaFiscal &n) {
    Json j{{"chave", n.Chave},
           {"tipo", TextoTipoNotaFiscal(n.Tipo)},
           {"empresa", n.CodEmp},
           {"competencia", n.Referencia},
           {"numero", SemMarca(n.Numero)}};
    if (n.Tipo == TTipoNotaFiscal::ProdutorRural) {
        j["serie"] = SemMarca(n.Serie);
        j["tipo_nf"] = n.TipoNF;
        j["descricao"] = SemMarca(DescricaoTipoNF(n.TipoNF));
    }
    if (n.Tipo != TTipoNotaFiscal::Cooperativa) {
        j["terceiro"] = Codigo(n.CodTer);
        j["nome"] = SemMarca(n.NomeTer);
    } else {
        j["centro"] = Codigo(n.CodTpcc);
        j["nome_centro"] = SemMarca(n.NomeCentro);
    }
    if (n.Tipo == TTipoNotaFiscal::Contribuinte) {
        j["centro"] = Codigo(n.CodTpcc);
        j["nome_centro"] = SemMarca(n.NomeCentro);
    }
    j["emissao"] = DataJson(n.Emissao);
    j["valor"] = Dinheiro(n.Valor);
    if (n.Tipo == TTipoNotaFiscal::ProdutorRural) {
        j["perc_fpas"] = Taxa(n.PercFpas);
        j["perc_rat"] = Taxa(n.PercRat);
        j["perc_terceiros"] = Taxa(n.PercTerc);
        j["aquisicao"] = Codigo(n.CodAquiRur);
        j["descricao_aquisicao"] = SemMarca(n.DescAquiRur);
    }
    if (n.Tipo == TTipoNotaFiscal::Cooperativa) {
        j["retencao"] = Taxa(n.PercRet);
        // The withheld amount is derived, not read: a value of 1000.00 with a net of 850.00 gives
        // 150.00.
        j["valor_retido"] = Dinheiro(n.Valor - n.ValorLiquido);
        j["valor_liquido"] = Dinheiro(n.ValorLiquido);
    }
    return j;
}

// The text form of an invoice, shared by the listing and by the answer after recording. The series
// follows a slash only when there is one: "123/1" or just "123".
std::string NotaTexto(const TNotaFiscal &n) {
    std::string t = "  chave " + Coluna(std::to_string(n.Chave), 6) + MesAnoTexto(n.Referencia) + "  nota " +
                    Coluna(n.Numero + (n.Serie.empty() ? "" : "/" + n.Serie), 14);
    if (n.Tipo == TTipoNotaFiscal::Cooperativa)
        t += Coluna(n.CodTpcc ? "centro " + std::to_string(n.CodTpcc) + " " + n.NomeCentro : "sem centro de custo", 44);
    else
        t += Coluna(n.CodTer ? std::to_string(n.CodTer) + " " + n.NomeTer : "sem produtor", 44);
    t += " valor " + n.Valor.ToString(2);
    if (n.Tipo == TTipoNotaFiscal::ProdutorRural)
        t += "  " + DescricaoTipoNF(n.TipoNF) + " (" + TaxaTexto(n.PercFpas) + " + RAT " + TaxaTexto(n.PercRat) +
             " + terceiros " + TaxaTexto(n.PercTerc) + ")";
    if (n.Tipo == TTipoNotaFiscal::Cooperativa)
        t += "  retenção " + TaxaTexto(n.PercRet) + "  líquido " + n.ValorLiquido.ToString(2);
    return t + "\n";
}

// One report entry, with each contribution next to the rate that goes with it. Rates go through
// Taxa to keep their decimals, and amounts through Dinheiro.
Json FunruralJson(const TLinhaFunrural &l) {
    return Json{{"empresa", l.CodEmp},
                {"chave", l.Chave},
                {"competencia", l.Referencia},
                {"tipo_nf", l.TipoNF},
                {"descricao", SemMarca(DescricaoTipoNF(l.TipoNF))},
                {"terceiro", Codigo(l.CodTer)},
                {"nome", SemMarca(l.NomeTer)},
                {"numero", SemMarca(l.Numero)},
                {"serie", SemMarca(l.Serie)},
                {"emissao", DataJson(l.Emissao)},
                {"aquisicao", Codigo(l.CodAquiRur)},
                {"valor", Dinheiro(l.Valor)},
                {"perc_fpas", Taxa(l.PercFpas)},
                {"fpas", Dinheiro(l.ValFpas)},
                {"perc_rat", Taxa(l.PercRat)},
                {"rat", Dinheiro(l.ValRat)},
                {"perc_terceiros", Taxa(l.PercTerc)},
                {"terceiros", Dinheiro(l.ValTerc)},
                {"total", Dinheiro(l.Total)},
                {"nao_aplica_mp932", l.NaoAplicaMP932}};
}

// Prints the entries and adds up the amounts they already carry. The last line is therefore the
// sum of the lines above it, and no rate is applied again to the total value.
void FunruralTexto(const std::vector<TLinhaFunrural> &linhas, int de, int ate) {
    std::cout << "Produção rural de " << MesAnoTexto(de) << " a " << MesAnoTexto(ate) << " (" << linhas.size()
              << " lançamento(s)):\n";
    Currency valor, fpas, rat, terc, total;
    for (const TLinhaFunrural &l : linhas) {
        char t[400];
        // The strings behind the c_str() calls are temporaries that live until the end of this
        // statement, so they must stay inside the call. A line longer than the buffer is cut by
        // snprintf, not written past its end.
        std::snprintf(
            t, sizeof t, "  empresa %d %s  nota %-12s %-36s valor %12s  INSS %10s  RAT %9s  SENAR %9s  total %10s\n",
            l.CodEmp, MesAnoTexto(l.Referencia).c_str(), (l.Numero + (l.Serie.empty() ? "" : "/" + l.Serie)).c_str(),
            Coluna(DescricaoTipoNF(l.TipoNF), 36).c_str(), l.Valor.ToString(2).c_str(), l.ValFpas.ToString(2).c_str(),
            l.ValRat.ToString(2).c_str(), l.ValTerc.ToString(2).c_str(), l.Total.ToString(2).c_str());
        std::cout << t;
        valor += l.Valor;
        fpas += l.ValFpas;
        rat += l.ValRat;
        terc += l.ValTerc;
        total += l.Total;
    }
    std::cout << "  Total: valor " << valor.ToString(2) << ", INSS " << fpas.ToString(2) << ", RAT " << rat.ToString(2)
              << ", SENAR " << terc.ToString(2) << ", contribuições " << total.ToString(2) << "\n";
}

// A missing kind and an unknown one get different messages. The value is read from the optional
// only after the test.
TTipoNotaFiscal TipoDoPedido(const std::string &texto) {
    if (texto.empty())
        throw EDadosInvalidos("Informe o tipo da nota: --tipo produtor-rural, contribuinte ou cooperativa");
    const std::optional<TTipoNotaFiscal> t = TipoNotaFiscalDoTexto(texto);
    if (!t)
        throw EDadosInvalidos("Tipo de nota desconhecido: \"" + texto +
                              "\" (use produtor-rural, contribuinte ou cooperativa)");
    return *t;
}

// Tells whether any option that describes an invoice was typed. --tipo and --empresa are left out
// because other modes use them too. A new invoice field must be added here, or the other modes
// will silently ignore it.
bool AlgumDado(const Args &a) {
    return !a.competencia.empty() || !a.numero.empty() || !a.serie.empty() || !a.terceiro.empty() ||
           !a.centro.empty() || !a.emissao.empty() || !a.valor.empty() || !a.fpas.empty() || !a.rat.empty() ||
           !a.terceiros.empty() || !a.aquisicao.empty() || !a.retencao.empty();
}

// Chooses one of four modes; with none of the three flags it records an invoice. In each branch
// the options are checked first, then the database is opened, and only then are rows read or
// changed, so bad usage changes nothing.
int Run(const Args &a) {
    const int modos = int(a.consulta) + int(a.funrural) + int(a.excluir);
    if (modos > 1)
        throw EDadosInvalidos("Use uma só de --consulta, --funrural e --excluir");
    // An option of another mode is refused instead of ignored, so that a forgotten --funrural or
    // --excluir does not end up recording an invoice.
    if (!a.funrural && (!a.de.empty() || !a.ate.empty() || a.filiais))
        throw EDadosInvalidos("--de, --ate e --filiais valem para o relatório (--funrural)");
    if (!a.excluir && (!a.chave.empty() || a.sim))
        throw EDadosInvalidos("--chave e --sim valem para a exclusão (--excluir)");
    // More than one mode has already been refused, so 1 here means exactly one of the flags.
    if (modos == 1 && AlgumDado(a))
        throw EDadosInvalidos("Os dados da nota (--competencia, --numero, --valor ...) valem só para gravá-la");
    // 0 means that no company was given; the lower limit of 1 keeps a typed 0 from being read that
    // way.
    int empresa = a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);

    // Handled before TipoDoPedido, which would refuse the missing --tipo that this report
    // requires.
    if (a.funrural) {
        if (!a.tipo.empty())
            throw EDadosInvalidos("O relatório de produção rural (--funrural) não leva --tipo");
        if (a.de.empty() || a.ate.empty())
            throw EDadosInvalidos("Informe o período do relatório: --de AAAAMM --ate AAAAMM");
        const int de = CompetenciaDoTexto(a.de), ate = CompetenciaDoTexto(a.ate);
        // Months in AAAAMM form compare correctly as plain numbers: 202312 is less than 202401. A
        // period of a single month is allowed.
        if (ate < de)
            throw EDadosInvalidos("O fim do período (--ate " + a.ate + ") é anterior ao início (--de " + a.de + ")");
        a.banco->Valida();
        const BancoAberto aberto(a.banco->Caminho());
        // Called with the database open, here and in the other modes, and its result replaces the
        // number typed, or 0 when none was.
        empresa = EmpresaDoPedido(empresa);
        const std::vector<TLinhaFunrural> linhas = RelatorioFunrural(empresa, de, ate, a.filiais);
        if (a.json) {
            Json j;
            // Created as an array at once, so a period without entries gives [] and not null.
            auto &lista = j["funrural"] = Json::array();
            for (const TLinhaFunrural &l : linhas)
                lista.push_back(FunruralJson(l));
            Imprime(j);
        } else
            FunruralTexto(linhas, de, ate);
        return 0;
    }

    const TTipoNotaFiscal tipo = TipoDoPedido(a.tipo);
    if (a.excluir) {
        if (a.chave.empty())
            throw EDadosInvalidos("Informe a chave da nota a excluir: --chave N");
        // The upper limit is the largest value of a 32-bit int, the type the key is kept in.
        const int chave = NumeroDoTexto(a.chave, "--chave", 1, 2147483647);
        // Without --sim the command stops before the database is opened, and the message names the
        // key so the user can check it.
        if (!a.sim)
            throw EDadosInvalidos("Confirme a exclusão da nota de chave " + a.chave + " com --sim");
        a.banco->Valida();
        const std::string banco = a.banco->Caminho();
        const BancoAberto aberto(banco);
        // Tested before the deletion, so a read-only database gives a clear refusal and not a
        // failed write.
        RecusaBancoSomenteLeitura(banco, "nada foi excluído");
        // The company is optional when deleting. Without it the 0 goes on to ExcluiNotaFiscal and
        // the error message below leaves the company out.
        if (empresa)
            empresa = EmpresaDoPedido(empresa);
        // A false result means that no invoice matched, which is reported as an error and not as a
        // deletion done.
        if (!ExcluiNotaFiscal(tipo, chave, empresa))
            throw EDadosInvalidos("Não há nota de " + std::string(TextoTipoNotaFiscal(tipo)) + " com a chave " +
                                  a.chave + (empresa ? " na empresa " + std::to_string(empresa) : std::string()));
        if (a.json)
            Imprime(Json{{"excluida", {{"chave", chave}, {"tipo", TextoTipoNotaFiscal(tipo)}}}});
        else
            std::cout << "Nota de " << TextoTipoNotaFiscal(tipo) << " de chave " << chave << " excluída.\n";
        return 0;
    }

    if (a.consulta) {
        a.banco->Valida();
        const BancoAberto aberto(a.banco->Caminho());
        empresa = EmpresaDoPedido(empresa);
        const std::vector<TNotaFiscal> notas = NotasFiscais(tipo, empresa);
        if (a.json) {
            Json j;
            // As in the rural report, an explicit array makes an empty listing come out as [].
            auto &lista = j["notas"] = Json::array();
            for (const TNotaFiscal &n : notas)
                lista.push_back(NotaJson(n));
            Imprime(j);
        } else {
            std::cout << "Notas de " << TextoTipoNotaFiscal(tipo) << " da empresa " << empresa << " (" << notas.size()
                      << "):\n";
            for (const TNotaFiscal &n : notas)
                std::cout << NotaTexto(n);
        }
        return 0;
    }

    // From here on the mode is recording. nova is filled field by field, and everything that can
    // be checked without the database is checked before it is opened.
    TNovaNotaFiscal nova;
    nova.Tipo = tipo;
    nova.Referencia = CompetenciaDoTexto(a.competencia);
    if (a.numero.empty())
        throw EDadosInvalidos("Informe o número da nota fiscal: --numero X");
    nova.Numero = a.numero;
    nova.Serie = a.serie;
    if (a.valor.empty())
        throw EDadosInvalidos("Informe o valor da nota fiscal: --valor X");
    nova.Valor = ValorOpcao(a.valor, "--valor");
    if (nova.Valor.IsZero())
        throw EDadosInvalidos("O valor da nota fiscal (--valor) deve ser maior que zero");
    // An option that was not typed leaves the field as TNovaNotaFiscal sets it, so these codes are
    // assigned only when there is text.
    if (!a.terceiro.empty())
        nova.CodTer = NumeroDoTexto(a.terceiro, "--terceiro", 1, 999999999);
    if (!a.centro.empty())
        nova.CodTpcc = NumeroDoTexto(a.centro, "--centro", 1, 999999999);
    if (!a.aquisicao.empty())
        nova.CodAquiRur = NumeroDoTexto(a.aquisicao, "--aquisicao", 1, 999999999);
    if (!a.emissao.empty())
        nova.Emissao = DataDoTexto(a.emissao, "--emissao");
    // These stay without a value when not typed, which leaves GravaNotaFiscal able to tell that
    // from a rate of zero.
    nova.PercFpas = TaxaDoTexto(a.fpas, "--fpas");
    nova.PercRat = TaxaDoTexto(a.rat, "--rat");
    nova.PercTerc = TaxaDoTexto(a.terceiros, "--terceiros");
    nova.PercRet = TaxaDoTexto(a.retencao, "--retencao");
    a.banco->Valida();
    const std::string banco = a.banco->Caminho();
    const BancoAberto aberto(banco);
    // Comes before the write, as in the deletion, with a message saying that nothing was recorded.
    RecusaBancoSomenteLeitura(banco, "nada foi gravado");
    nova.CodEmp = EmpresaDoPedido(empresa);
    const int chave = GravaNotaFiscal(nova);
    // The invoice is read back by its new key, so the answer shows the stored row, with names and
    // net value that nova does not carry, and not an echo of the options.
    TNotaFiscal gravada;
    for (const TNotaFiscal &n : NotasFiscais(tipo, nova.CodEmp))
        if (n.Chave == chave)
            gravada = n;
    if (a.json) {
        Json j;
        // A list of one under the same key as --consulta, so a reader can treat both answers
        // alike.
        j["notas"] = Json::array({NotaJson(gravada)});
        Imprime(j);
    } else
        std::cout << "Nota gravada:\n" << NotaTexto(gravada);
    return 0;
}

CommandRun Define(CLI::App &command) {
    // The options hold references into this object, and the lambda returned at the end shares its
    // ownership, so it is still alive when Run reads it.
    auto a = std::make_shared<Args>();
    command.add_option("--tipo", a->tipo, "produtor-rural, contribuinte ou cooperativa")->type_name("TIPO");
    command.add_option("--empresa", a->empresa, "a empresa")->type_name("N");
    command.add_option("--competencia", a->competencia, "o mês da nota")->type_name("AAAAMM");
    command.add_option("--numero", a->numero, "o número da nota fiscal")->type_name("X");
    command.add_option("--serie", a->serie, "a série da nota (produtor rural)")->type_name("S");
    command.add_option("--terceiro", a->terceiro, "o produtor ou o contribuinte")->type_name("N");
    command.add_option("--centro", a->centro, "o centro de custo (contribuinte, cooperativa)")->type_name("N");
    command.add_option("--emissao", a->emissao, "a data de emissão")->type_name("AAAA-MM-DD");
    command.add_option("--valor", a->valor, "o valor da nota")->type_name("X");
    command.add_option("--fpas", a->fpas, "a taxa da previdência (%), produtor rural")->type_name("P");
    command.add_option("--rat", a->rat, "a taxa do RAT (%), produtor rural")->type_name("P");
    command.add_option("--terceiros", a->terceiros, "a taxa de outras entidades, SENAR (%), produtor rural")
        ->type_name("P");
    command.add_option("--aquisicao", a->aquisicao, "o tipo de aquisição rural (eSocial)")->type_name("N");
    command.add_option("--retencao", a->retencao, "a retenção (%), cooperativa")->type_name("P");
    command.add_flag("--consulta", a->consulta, "lista as notas da empresa");
    command.add_flag("--funrural", a->funrural, "o relatório da produção rural");
    command.add_option("--de", a->de, "o primeiro mês do relatório")->type_name("AAAAMM");
    command.add_option("--ate", a->ate, "o último mês do relatório")->type_name("AAAAMM");
    command.add_flag("--filiais", a->filiais, "com as filiais da empresa");
    command.add_flag("--excluir", a->excluir, "exclui a nota da chave");
    command.add_option("--chave", a->chave, "a chave da nota")->type_name("N");
    command.add_flag("--sim", a->sim, "confirma a exclusão");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return Run(*a); };
}

// Built at program start, which registers the command. The usage text lists the four modes
// separated by bars and is kept by hand, so it must follow any change in Define.
RegisterCommand reg{
    "notas",
    "--tipo produtor-rural|contribuinte|cooperativa --empresa N --competencia AAAAMM --numero X "
    "--valor X [...] | --tipo ... --consulta | --funrural --de AAAAMM --ate AAAAMM [--filiais] | "
    "--tipo ... --excluir --chave N --sim   notas fiscais de produtor rural, contribuinte e cooperativa",
    Define};

} // namespace cmd_notas
} // namespace folha::app
