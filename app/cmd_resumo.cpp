// `folha resumo`: the payroll summary of a stored month: the checks before emission as warnings, the pay
// items' totals in two columns per group (company, taker or cost centre), the general totals per group and
// worker class and, with --contabil, the accounting summary's FGTS. In text or, with --json, one object per
// line. It only reads the database, except `--pasta CAMINHO`, which records the summary's folder. With
// --gps it prints the month's social-security guides and the tax summary instead (ResumoGps.h).
#include "Command.h"
#include "FolhaGravada.h"
#include "ResumoGps.h"
#include "ValidaFolha.h"

#include "payroll/uTiposDeFolha.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/jovconn/uConexao.h"
#include "reports/uQRHF_BASE_DIR_RELDBMGR.h"
#include "reports/uResumoFolha.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace folha::app {
namespace cmd_resumo {

//! The --folha of the complementary payrolls paid in the month (the month named is the payment month).
constexpr const char *FolhaComplementarPaga = "complementar-pagamento";
//! What --pasta given without a path holds: show the folder.
constexpr const char *MostraPasta = "?";

// Options as typed, with the defaults of the plain summary. `pasta` has three states: absent means
// no --pasta, empty means show the recorded folder, and any other text is the folder to record.
// The parser fills `caminhosPasta`, and `opcaoPasta` tells whether the option appeared at all. The
// database option is shared because ResumoComGps hands it on.
struct Args {
    std::string competencia, folha = "normal", pagamento, empresa, colaborador, emissao = "empresa", saida;
    std::optional<std::string> pasta;
    std::vector<std::string> caminhosPasta;
    const CLI::Option *opcaoPasta = nullptr;
    bool contabil = false, json = false, gps = false;
    std::shared_ptr<OpcaoBanco> banco;
};

// Translates the options into the request LeResumo reads, without touching the database. `p`
// refers to the part inside `r`, so filling one fills the other. The company may still be unset on
// return; RunResumo resolves it.
PedidoResumo Valida(const Args &a) {
    PedidoResumo r;
    PedidoEspelho &p = r.espelho;
    // The complementary payrolls paid in a month, whatever months they complement, are no kind of their own.
    const bool porPagamento = a.folha == FolhaComplementarPaga;
    // complementar-pagamento is not in the table of payroll kinds, so it has to be let through
    // before TipoDeFolha is asked.
    if (!porPagamento && !TipoDeFolha(a.folha))
        throw EDadosInvalidos("folha " + a.folha + " não existe: use " + NomesDosTiposDeFolha() + " ou " +
                              FolhaComplementarPaga);
    // ccCompetenciaeSocial is used here as the sign of complementary payrolls chosen by payment
    // month; RunResumo and Escreve test for this value to recognise them.
    if (porPagamento)
        p.tipo = TTipoComboCalc::ccCompetenciaeSocial;
    else if (a.folha == "normal")
        p.tipo = TTipoComboCalc::ccFolhaNormal;
    else if (a.folha == "13")
        p.tipo = TTipoComboCalc::cc13Salario;
    else if (a.folha == "adiantamento-13")
        p.tipo = TTipoComboCalc::ccAd13Salario;
    else if (a.folha == "complemento-13")
        p.tipo = TTipoComboCalc::ccComp13Salario;
    else if (a.folha == "adiantamento-salarial")
        p.tipo = TTipoComboCalc::ccAdSalario;
    else if (a.folha == "ferias")
        p.tipo = TTipoComboCalc::ccFerias;
    else if (a.folha == "complementar")
        p.tipo = TTipoComboCalc::ccFolhaComplementar;
    else if (a.folha == "avulsa")
        p.tipo = TTipoComboCalc::ccPLR;
    else if (a.folha == "intermitente")
        p.tipo = TTipoComboCalc::ccFolhaIntermitente;
    else if (a.folha == "autonomo") {
        // Self-employed services share the type of the normal payroll, and the flag alone tells
        // them apart. Code that looks at the type has to look at `autonomos` first.
        p.tipo = TTipoComboCalc::ccFolhaNormal;
        r.autonomos = true;
    } else if (a.folha == "complementar-intermitente")
        p.tipo = TTipoComboCalc::ccFolhaIntermitenteComplementar;
    else if (a.folha == "provisao-13" || a.folha == "provisao-ferias")
        // A provision pays no pay items: its balances and charges are read with its own command.
        throw EDadosInvalidos("A " + TipoDeFolha(a.folha)->Descricao() +
                              " não tem resumo da folha: não paga verbas; consulte-a com folha provisao --tipo " +
                              (a.folha == "provisao-13" ? "13" : "ferias") + " --competencia AAAAMM --consulta");
    else
        throw EDadosInvalidos("O resumo da folha " + a.folha +
                              " ainda não tem consulta neste banco: use --folha normal, ferias, 13, adiantamento-13, "
                              "complemento-13, adiantamento-salarial, complementar, complementar-pagamento, avulsa, "
                              "intermitente, complementar-intermitente ou autonomo");
    // Compares the name and not the type: autonomo also has ccFolhaNormal and would otherwise
    // pass.
    if (a.contabil && a.folha != "normal")
        throw EDadosInvalidos("--contabil é o resumo contábil da folha normal: não há resumo contábil da folha " +
                              a.folha);
    if (!a.pagamento.empty() && p.tipo != TTipoComboCalc::ccAdSalario)
        throw EDadosInvalidos("--pagamento escolhe o adiantamento salarial pago na data; a folha " + a.folha +
                              " do mês é uma só");
    // The day is kept as a number, 2024-05-10 becoming 20240510. When it was not given the field
    // stays as it was, and AdiantamentosNoMes takes 0 as no day chosen.
    if (!a.pagamento.empty())
        r.pagamento = DataDoTexto(a.pagamento, "--pagamento").YYYYMMDD();
    p.competencia = CompetenciaDoTexto(a.competencia);
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaboradores = ListaDeColaboradores(a.colaborador);
    // The levels are nested: 0 groups by company, 1 adds the taker and 2 adds the cost centre. The
    // writers rely on this order, testing >= 1 for the taker and == 2 for the cost centre. The
    // value estabelecimento is refused here, as it belongs to --gps, which does not pass through
    // this function.
    if (a.emissao == "empresa")
        p.emissao = 0;
    else if (a.emissao == "tomador")
        p.emissao = 1;
    else if (a.emissao == "centro-custo")
        p.emissao = 2;
    else
        throw EDadosInvalidos("--emissao " + a.emissao + " não existe: use empresa, tomador ou centro-custo");
    // The intermittent convocations' totals are not split by taker (their groups would take the first row's).
    if (p.emissao > 0 &&
        (p.tipo == TTipoComboCalc::ccFolhaIntermitente || p.tipo == TTipoComboCalc::ccFolhaIntermitenteComplementar))
        throw EDadosInvalidos("O resumo da folha " + a.folha + " é emitido por empresa: use --emissao empresa");
    p.situacao = TSituacaoFuncionario::tcTodosFuncionarios;
    r.contabil = a.contabil;
    a.banco->Valida();
    return r;
}

std::string Valor(Currency c) { return c.ToString(2); }

//! The text cut to a number of characters (not bytes) and padded with spaces to it.
std::string Corta(const std::string &t, size_t largura) {
    // Counts characters by the lead byte of each UTF-8 sequence. "Salário" has 8 bytes but 7
    // characters, so a width of 10 adds 3 spaces and a width of 5 gives "Salár", which takes 6
    // bytes. The stream's setw counts bytes and would misalign accented descriptions.
    std::string r;
    size_t n = 0;
    for (size_t i = 0; i < t.size() && n < largura; ++n) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // append stops at the end of the string, so a sequence cut short at the end is copied as
        // far as it goes; the index may then pass the size, which ends the loop.
        r.append(t, i, len);
        i += len;
    }
    // `n` never exceeds the width, so the unsigned subtraction cannot wrap round.
    return r + std::string(largura - n, ' ');
}
// Money for the JSON lines, as a marked text that `linha` in Escreve turns into a number with two
// decimals. Valor is its counterpart for the text output.
std::string D(Currency c) { return folha_gravada::Dinheiro(c); }

// The three keys are present in every emission, with null for a level that was not asked for: by
// taker, `tomador` has its number and `centro_custo` is null.
nlohmann::ordered_json GrupoJson(const GrupoResumo &g, int emissao) {
    return {{"empresa", g.empresa},
            {"tomador", emissao >= 1 ? nlohmann::ordered_json(g.tomador) : nlohmann::ordered_json(nullptr)},
            {"centro_custo", emissao == 2 ? nlohmann::ordered_json(g.centro_custo) : nlohmann::ordered_json(nullptr)}};
}

// Unlike the JSON form, leaves out the levels that the emission does not have.
std::string GrupoTexto(const GrupoResumo &g, int emissao) {
    std::string t = "Empresa " + std::to_string(g.empresa);
    if (emissao >= 1)
        t += "  tomador " + std::to_string(g.tomador);
    if (emissao == 2)
        t += "  centro de custo " + std::to_string(g.centro_custo);
    return t;
}

//! The summary as the text or the JSON lines of the command.
std::string Escreve(const Resumo &r, const PedidoResumo &p, bool json) {
    // Builds the whole answer in memory, so RunResumo can print it or store it in one go. Warnings
    // come first in both forms; the JSON branch then returns early, and the rest of the function
    // is the text layout.
    std::ostringstream o;
    const int emissao = p.espelho.emissao;
    // The marks are resolved on the dumped text, one object per line.
    auto linha = [&](const nlohmann::ordered_json &j) { o << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n"; };
    for (const std::string &a : r.avisos) {
        if (json)
            linha({{"aviso", a}});
        else
            o << "Aviso: " << a << "\n";
    }
    if (json) {
        // SemMarca is applied to the description because it is free text: a mark inside it must
        // not be taken for money when the line is converted.
        for (const VerbaResumo &v : r.verbas)
            linha({{"verba", v.verba},
                   {"descricao", folha_gravada::SemMarca(v.descricao)},
                   {"natureza", v.provento ? "provento" : "desconto"},
                   {"informativa", v.tipo_codigo >= 2},
                   {"grupo", GrupoJson(v.grupo, emissao)},
                   {"referencia", D(Currency::FromDouble(v.referencia))},
                   {"valor", D(v.valor)}});
        // Each kind of line is told apart by its outer key: `aviso`, `verba`, `totais` or
        // `contabil`. The headcounts are written for each class here, while the text shows them on
        // some rows only.
        for (const TotalResumo &t : r.totais)
            linha({{"totais",
                    {{"grupo", GrupoJson(t.grupo, emissao)},
                     {"classe", NomeClasseResumo(t.classe)},
                     {"colaboradores", t.quantidade},
                     {"proventos", D(t.proventos)},
                     {"descontos", D(t.descontos)},
                     {"liquido", D(t.liquido)},
                     {"base_inss", D(t.base_inss)},
                     {"inss", D(t.inss)},
                     {"base_irrf", D(t.base_irrf)},
                     {"irrf", D(t.irrf)},
                     {"base_fgts", D(t.base_fgts)},
                     {"fgts", D(t.fgts)},
                     {"grrf", D(t.grrf)},
                     {"ativos", t.ativos},
                     {"admitidos", t.admitidos},
                     {"demitidos", t.demitidos},
                     {"afastados", t.afastados}}}});
        // There is no test of the option here: without accounting rows in the summary the loop
        // writes nothing.
        for (const ContabilResumo &c : r.contabil)
            linha({{"contabil",
                    {{"grupo_contabil", c.descricao},
                     {"grupo", GrupoJson(c.grupo, emissao)},
                     {"proventos", D(c.proventos)},
                     {"descontos", D(c.descontos)},
                     {"liquido", D(c.liquido)},
                     {"base_inss", D(c.base_inss)},
                     {"base_irrf", D(c.base_irrf)},
                     {"irrf", D(c.irrf)},
                     {"base_pis", D(c.base_pis)},
                     {"pis", D(c.pis)},
                     {"fgts_sefip", D(c.fgts_sefip)},
                     {"fgts_grrf", D(c.fgts_guia)},
                     {"fgts_grrf_13", D(c.fgts_guia13)},
                     {"multa_10", D(c.multa10)},
                     {"multa_40", D(c.multa40)},
                     {"total_grrf", D(c.total_guia)},
                     {"credito_trabalhador_empregados", D(c.credito_empregados)},
                     {"credito_trabalhador_contribuintes", D(c.credito_contribuintes)}}}});
        return o.str();
    }
    const TTipoComboCalc k = p.espelho.tipo;
    // `autonomos` is tested before the type, because those requests carry ccFolhaNormal and would
    // be titled as the normal payroll.
    o << "Resumo da folha "
      << (p.autonomos                                            ? "dos serviços de autônomos"
          : k == TTipoComboCalc::cc13Salario                     ? "do 13º salário"
          : k == TTipoComboCalc::ccAd13Salario                   ? "do adiantamento do 13º salário"
          : k == TTipoComboCalc::ccComp13Salario                 ? "do complemento do 13º salário"
          : k == TTipoComboCalc::ccAdSalario                     ? "do adiantamento salarial"
          : k == TTipoComboCalc::ccFerias                        ? "de férias"
          : k == TTipoComboCalc::ccFolhaComplementar             ? "complementar"
          : k == TTipoComboCalc::ccCompetenciaeSocial            ? "complementar paga"
          : k == TTipoComboCalc::ccPLR                           ? "avulsa"
          : k == TTipoComboCalc::ccFolhaIntermitente             ? "intermitente"
          : k == TTipoComboCalc::ccFolhaIntermitenteComplementar ? "complementar intermitente"
                                                                 : "normal")
      << (k == TTipoComboCalc::ccCompetenciaeSocial ? " em " : " de ") << MesAnoTexto(p.espelho.competencia) << "\n";
    // The open group and its two columns. The vectors point into r.verbas, which does not change
    // while they are in use.
    std::optional<GrupoResumo> atual;
    std::vector<const VerbaResumo *> prov, desc;
    // Prints the group collected so far and empties the columns for the next one. It does nothing
    // before the first pay item, when no group is open.
    auto fecha = [&] {
        if (!atual)
            return;
        o << "\n" << GrupoTexto(*atual, emissao) << "\n";
        // The 52 columns are the indent of 2 plus the 50 of an item: 5 for the code, 1 space, 24
        // for the description, 8 for the reference and 12 for the amount. A change to any of these
        // widths must be repeated here and in the blank item below.
        o << std::left << std::setw(52) << "  Proventos"
          << "  Descontos\n";
        // The longer column sets the number of lines. With 5 earnings and 2 deductions there are 5
        // lines, and the last 3 end at the bar.
        for (size_t i = 0; i < std::max(prov.size(), desc.size()); ++i) {
            auto item = [](const VerbaResumo *v) {
                // A missing earning is filled with spaces so that the bar stays in its column.
                if (!v)
                    return std::string(50, ' ');
                // A stream of its own, so the alignment set on `o` does not reach the item.
                std::ostringstream s;
                s << std::right << std::setw(5) << v->verba << " " << Corta(folha_gravada::SemMarca(v->descricao), 24)
                  << std::right << std::setw(8) << Currency::FromDouble(v->referencia).ToString(2) << std::setw(12)
                  << Valor(v->valor);
                return s.str();
            };
            // A missing deduction is an empty text and not a blank item, as nothing follows it on
            // the line.
            o << "  " << item(i < prov.size() ? prov[i] : nullptr) << "  | "
              << (i < desc.size() ? item(desc[i]) : std::string()) << "\n";
        }
        prov.clear();
        desc.clear();
    };
    for (const VerbaResumo &v : r.verbas) {
        // Relies on the rows arriving sorted by group: a change of group closes the previous one,
        // and a group that came back later would get a second heading. fecha prints `atual`, so it
        // must run before the new group is assigned.
        if (!atual || *atual != v.grupo) {
            fecha();
            atual = v.grupo;
        }
        (v.provento ? prov : desc).push_back(&v);
    }
    // No change of group follows the last one, so it has to be closed here or its items would not
    // be printed.
    fecha();
    o << "\nTotais gerais\n";
    // Rows with a negative class carry the GRRF and the headcounts in addition to the common
    // amounts; for the other classes these are left off the line.
    for (const TotalResumo &t : r.totais)
        o << "  " << GrupoTexto(t.grupo, emissao) << "  classe " << NomeClasseResumo(t.classe) << ": " << t.quantidade
          << " colaboradores  proventos " << Valor(t.proventos) << "  descontos " << Valor(t.descontos) << "  líquido "
          << Valor(t.liquido) << "  base INSS " << Valor(t.base_inss) << "  INSS " << Valor(t.inss) << "  base IRRF "
          << Valor(t.base_irrf) << "  IRRF " << Valor(t.irrf) << "  base FGTS " << Valor(t.base_fgts) << "  FGTS "
          << Valor(t.fgts)
          << (t.classe < 0 ? "  GRRF " + Valor(t.grrf) + "  ativos " + std::to_string(t.ativos) + "  admitidos " +
                                 std::to_string(t.admitidos) + "  demitidos " + std::to_string(t.demitidos) +
                                 "  afastados " + std::to_string(t.afastados)
                           : std::string())
          << "\n";
    // Follows the option and not the rows, so the heading appears even when there is nothing below
    // it. The worker credit is one sum here, while the JSON gives employees and contributors
    // apart; the PIS figures are in the JSON alone.
    if (p.contabil) {
        o << "\nResumo contábil\n";
        for (const ContabilResumo &c : r.contabil)
            o << "  " << GrupoTexto(c.grupo, emissao) << "  " << c.descricao << ": proventos " << Valor(c.proventos)
              << "  descontos " << Valor(c.descontos) << "  líquido " << Valor(c.liquido) << "  base INSS "
              << Valor(c.base_inss) << "  base IRRF " << Valor(c.base_irrf) << "  IRRF " << Valor(c.irrf)
              << "  FGTS SEFIP " << Valor(c.fgts_sefip) << "  FGTS GRRF " << Valor(c.fgts_guia) << "  FGTS GRRF 13º "
              << Valor(c.fgts_guia13) << "  multa 10% " << Valor(c.multa10) << "  multa 40% " << Valor(c.multa40)
              << "  total GRRF " << Valor(c.total_guia) << "  crédito do trabalhador "
              << Valor(c.credito_empregados + c.credito_contribuintes) << "\n";
    }
    return o.str();
}

//! Whether the company has salary advances paid in the month (on the day asked for, with --pagamento).
bool AdiantamentosNoMes(const PedidoResumo &p) {
    // The salary advance has its own test because the selection built in RunResumo carries no
    // payment day. Any employee filter of the request is not applied here.
    std::string sql = "select count(*) from QRHF_EMP_TADSAL where BDCODEMP = ? and BDREFAD = ?";
    std::vector<Variant> par{Variant(p.espelho.empresa), Variant(p.espelho.competencia)};
    // The condition and its parameter are added together, since the placeholders are filled in
    // order.
    if (p.pagamento) {
        sql += " and BDDATAAD = ?";
        par.push_back(Variant(TDateTime::FromYYYYMMDD(p.pagamento)));
    }
    const auto r = ConexaoAtual()->Query(sql, par);
    return !r.rows.empty() && r.rows[0][0].AsInteger() > 0;
}

//! The folder recorded under code 1, empty without one.
std::string PastaDoResumo() {
    // Needs an open database. The manager is created with the local component as its owner, so
    // there is no delete here, and the path is returned as a string that outlives both.
    TComponent dono(nullptr);
    TQRHF_BASE_DIR_RELMGR *pastas = TQRHF_BASE_DIR_RELMGR::CreateMgr(&dono);
    pastas->pSelectDiretorioEspelhoResumo();
    return pastas->IsEmpty() ? "" : pastas->GetDIRETORIO();
}

//! Writes the whole text under a temporary name and renames it: a killed run leaves no partial file.
void GravaArquivo(const std::string &prCaminho, const std::string &prTexto) {
    // The temporary file sits beside the final one, so the rename stays within one file system,
    // and the process number keeps two runs from writing to the same temporary name.
    const std::string temporario = prCaminho + ".tmp" + std::to_string(getpid());
    {
        // The block closes the file before it is renamed. A failed open is not tested at once: the
        // writes then fail too, and the check below catches it.
        std::ofstream f(temporario, std::ios::binary);
        f << prTexto;
        // Text still in the buffer has not been tried on the disk; without the flush a full disk
        // could pass the check unnoticed.
        f.flush();
        if (!f) {
            std::remove(temporario.c_str());
            throw EDadosInvalidos("Não foi possível gravar " + prCaminho);
        }
    }
    // On POSIX systems the rename replaces an existing file in one step, so a reader finds either
    // the old summary or the new one.
    if (std::rename(temporario.c_str(), prCaminho.c_str()) != 0) {
        std::remove(temporario.c_str());
        throw EDadosInvalidos("Não foi possível gravar " + prCaminho);
    }
}

// Shows or records the folder. It does not pass through Valida, so it needs no month and has to
// check the database option itself.
int RunPasta(const Args &a) {
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    if (a.pasta->empty()) {
        const std::string p = PastaDoResumo();
        std::cout << (p.empty() ? "Nenhuma pasta registrada para o resumo da folha" : p) << "\n";
        return 0;
    }
    // With the error code the call reports failure without throwing, and a folder that already
    // exists is no error. The folder is made before the database is changed, so no path is
    // recorded that could not be created; if the database write fails, the folder remains.
    std::error_code erro;
    std::filesystem::create_directories(*a.pasta, erro);
    if (erro || !std::filesystem::is_directory(*a.pasta))
        throw EDadosInvalidos("A pasta " + *a.pasta + " não pode ser criada: " + erro.message());
    TConexao &c = *ConexaoAtual();
    c.StartTransaction();
    // The commit is inside the try, so a failure there is rolled back as well before the exception
    // goes on to the caller.
    try {
        // Matching on the code updates row 1 when it exists, so recording again replaces the
        // folder and adds no second row. PastaDoResumo reads this folder back.
        c.Execute("update or insert into QRHF_BASE_DIR_REL (BDCODIGO, BDDIRETORIO) values (1, ?) matching (BDCODIGO)",
                  {Variant(*a.pasta)});
        c.Commit();
    } catch (...) {
        c.Rollback();
        throw;
    }
    std::cout << "Pasta do resumo da folha: " << *a.pasta << "\n";
    return 0;
}

// Checks run from the cheapest to the dearest: options, company and employees, whether any payroll
// is stored, the output folder, and then the reading itself. A request that cannot be answered is
// thus refused before the long work.
int RunResumo(const Args &a) {
    if (a.pasta)
        return RunPasta(a);
    PedidoResumo p = Valida(a);
    const BancoAberto aberto(a.banco->Caminho());
    p.espelho.empresa = EmpresaDoPedido(p.espelho.empresa);
    ConfereColaboradores(p.espelho.empresa, p.espelho.colaboradores);
    // Built after the company is resolved. The third field is true when no employee was named, so
    // the whole company is selected; otherwise the list applies.
    SelecaoFolha selecao{p.espelho.competencia, p.espelho.empresa, p.espelho.colaboradores.empty(),
                         p.espelho.colaboradores};
    const bool porPagamento = p.espelho.tipo == TTipoComboCalc::ccCompetenciaeSocial;
    // Three ways of asking whether anything is stored. The payment-month case must come before the
    // last one: TipoDeFolha does not know its name, and the result is dereferenced there without a
    // test.
    const bool semFolha = p.espelho.tipo == TTipoComboCalc::ccAdSalario ? !AdiantamentosNoMes(p)
                          : porPagamento                                ? ColaboradoresComFolha(p.espelho).empty()
                                         : TipoDeFolha(a.folha)->ContaHolerites(selecao) == 0;
    // A message of its own, because the command that calculates these payrolls uses --folha
    // complementar and not the name typed here.
    if (semFolha && porPagamento)
        throw EDadosInvalidos("Não há folha complementar paga em " + MesAnoTexto(p.espelho.competencia) +
                              " na empresa " + std::to_string(p.espelho.empresa) +
                              (p.espelho.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)") +
                              " (calcule-a com folha calcular --folha complementar)");
    if (semFolha)
        throw EDadosInvalidos("Não há folha " + a.folha + " gravada em " + MesAnoTexto(p.espelho.competencia) +
                              " na empresa " + std::to_string(p.espelho.empresa) +
                              (p.espelho.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)") +
                              " (calcule-a com folha calcular" + (a.folha == "normal" ? "" : " --folha " + a.folha) +
                              ")");
    std::string destino;
    if (!a.saida.empty()) {
        // A relative path is placed in the recorded folder: "maio.txt" with "/srv/resumos"
        // recorded becomes "/srv/resumos/maio.txt". An absolute path, or any path when no folder
        // is recorded, stays as typed.
        std::filesystem::path s(a.saida);
        const std::string pasta = s.is_relative() ? PastaDoResumo() : "";
        destino = pasta.empty() ? a.saida : (std::filesystem::path(pasta) / s).string();
        const auto dir = std::filesystem::path(destino).parent_path();
        // An empty parent means the current directory and needs no check. A missing folder is
        // refused and not created, unlike in RunPasta.
        if (!dir.empty() && !std::filesystem::is_directory(dir))
            throw EDadosInvalidos("A pasta " + dir.string() + " não existe: o resumo não foi gravado");
    }
    // Progress goes to stderr, and just when that is a terminal, so neither redirected output nor
    // logs receive it. The carriage return rewrites the same line, and the newline after the
    // reading releases it.
    const bool terminal = isatty(STDERR_FILENO);
    const Resumo r = LeResumo(p, [&](int feitos, int total) {
        if (terminal)
            std::cerr << "\rresumo: " << feitos << " de " << total << " linhas da folha" << std::flush;
    });
    if (terminal)
        std::cerr << "\n";
    const std::string texto = Escreve(r, p, a.json);
    if (destino.empty())
        std::cout << texto;
    else {
        GravaArquivo(destino, texto);
        std::cout << "Resumo gravado em " << destino << "\n";
    }
    return 0;
}

//! `--gps`: the guides read only the month, the kind, the company and the emission; the options of the
//! summary's text are refused rather than silently ignored.
int ResumoComGps(const Args &a) {
    // Recusa is given exit code 2, as for bad usage. --pasta is tested through the option's count,
    // since `pasta` is not filled when --gps is chosen.
    if (a.contabil || !a.saida.empty() || a.opcaoPasta->count() > 0 || !a.colaborador.empty() || !a.pagamento.empty())
        return Recusa("resumo", "--gps não se combina com --contabil, --saida, --pasta, --colaborador nem --pagamento",
                      2);
    // The texts are passed on as typed, without going through Valida; this is how --emissao
    // estabelecimento, which Valida refuses, gets through.
    OpcoesResumoGps o;
    o.competencia = a.competencia;
    o.folha = a.folha;
    o.empresa = a.empresa;
    o.emissao = a.emissao;
    o.gps = true;
    o.json = a.json;
    o.banco = a.banco;
    return folha::app::RunResumoGps(o);
}

// The options write into `a` when the command line is parsed, after this function has returned;
// the lambda's copy of the shared_ptr keeps it alive until then.
CommandRun DefineResumo(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da folha")->type_name("AAAAMM");
    command
        .add_option("--folha", a->folha,
                    "a folha: normal (sem ela), complementar-pagamento (as complementares pagas no mês) ou outra "
                    "de folha help, menos as provisões")
        ->type_name("NOME");
    command.add_option("--pagamento", a->pagamento, "só o adiantamento salarial pago neste dia")
        ->type_name("AAAA-MM-DD");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    command.add_option("--emissao", a->emissao, "os totais por empresa, por tomador ou por centro de custo")
        ->type_name("empresa|tomador|centro-custo|estabelecimento");
    command.add_flag("--contabil", a->contabil, "com o resumo contábil (folha normal)");
    command.add_option("--saida", a->saida, "grava o resumo neste arquivo")->type_name("ARQUIVO");
    // Accepts zero or one value, so --pasta can stand alone. The vector cannot show by itself
    // whether the option was given, hence the pointer kept for its count.
    a->opcaoPasta =
        command.add_option("--pasta", a->caminhosPasta, "mostra ou registra a pasta dos arquivos do resumo")
            ->type_name("[CAMINHO]")
            ->expected(0, 1)
            ->default_str(MostraPasta);
    command.add_flag("--gps", a->gps, "a GPS do resumo e o resumo dos impostos (--emissao também estabelecimento)");
    command.add_flag("--json", a->json, "um objeto JSON por linha");
    a->banco = std::make_shared<OpcaoBanco>(command);
    return [a] {
        if (a->gps)
            return ResumoComGps(*a);
        // Runs after parsing, when the count is known. No value, or the placeholder itself,
        // becomes the empty string that RunPasta takes as a request to show the folder; a typed
        // "?" therefore shows it too.
        if (a->opcaoPasta->count() > 0)
            a->pasta = a->caminhosPasta.empty() || a->caminhosPasta.front() == MostraPasta ? std::string()
                                                                                           : a->caminhosPasta.front();
        return RunResumo(*a);
    };
}

// Registers the command while the program starts, through the constructor of this global. The
// usage text repeats the options by hand, so it must be changed along with DefineResumo.
RegisterCommand reg{"resumo",
                    "--competencia AAAAMM [--folha normal] [--empresa N] [--colaborador N,...] "
                    "[--emissao empresa|tomador|centro-custo] [--contabil] [--saida ARQUIVO] [--json] | --pasta "
                    "[CAMINHO] | --gps [--emissao ...|estabelecimento]   o resumo da folha gravada: totais das verbas, "
                    "totais gerais e avisos; com --gps, a GPS por empresa, tomador, centro de custo ou estabelecimento "
                    "e o resumo dos impostos",
                    DefineResumo};

} // namespace cmd_resumo
} // namespace folha::app
