// `folha caged`: the CAGED files of a month (or of a day with --diario, or the correction file of a month
// with --acerto), one per accounting office under DIR/JOV.CAGED/ESC<office>/, each line 240 characters
// of the Windows-1252 code page ended by CR LF; the export logs of the run are written after the files,
// in one transaction, and the companies are marked as exported. `--acerto --incluir` records a movement
// of an earlier month to be re-sent. Exit codes: 0 done (also when there is nothing to export), 1 the run
// failed, 2 bad input (nothing written).
#include "Command.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "returns/caged/uExportacaoCagedDBMGR.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace folha::app {
namespace cmd_caged {

using Json = nlohmann::ordered_json;

// The option texts as typed. CLI11 fills these members while it parses, and an empty string means
// the option was not given. Nothing here is checked yet: Valida does that for an export and
// IncluiAcerto for a correction entry.
struct Args {
    std::string competencia, diario, empresa, saida, colaborador, competencia_movimento, tipo;
    bool acerto = false, sem_movimento = false, altera_escritorio = false, altera_empresa = false, json = false,
         incluir = false, exclusao = false;
    // A pointer because OpcaoBanco is built from the command, which is known only once Define
    // runs.
    std::unique_ptr<OpcaoBanco> banco;
};

// The checked form of Args that Exporta works from. `dia` is set only when `diario` is true, and
// an empty `empresas` means no company was chosen.
struct Pedido {
    int competencia = 0;
    TDateTime dia;
    bool diario = false, acerto = false, sem_movimento = false, altera_escritorio = false, altera_empresa = false;
    std::vector<int> empresas;
    std::string saida;
};

std::string S(int n) { return std::to_string(n); }

// Splits the text at the commas and trims each item, so "1, 7" gives {1, 7}. Order and duplicates
// are kept, and a comma at the end adds no item. Each number must lie between 1 and 999999999.
std::vector<int> Empresas(const std::string &prTexto) {
    std::vector<int> r;
    std::stringstream lista(prTexto);
    for (std::string item; std::getline(lista, item, ',');)
        r.push_back(NumeroOpcao(Trim(item), "--empresa", 1, 999999999));
    return r;
}

//! The folder must be one the run can write in: an existing folder, or a new one under a writable folder.
void ConfereSaida(const std::string &prSaida) {
    namespace fs = std::filesystem;
    // The overloads that take an error_code do not throw on a file system failure. The failure
    // then counts as "does not exist" and the checks below decide.
    std::error_code erro;
    // A relative path such as "saida/caged" would climb to an empty path when neither folder
    // exists and be refused. Made absolute, it climbs to the current folder instead.
    fs::path p = fs::absolute(prSaida, erro);
    if (fs::exists(p, erro) && !fs::is_directory(p, erro))
        throw EDadosInvalidos("--saida: \"" + prSaida + "\" não é uma pasta");
    // Climbs to the nearest ancestor that exists: for /dados/a/b with only /dados present, it
    // stops at /dados. Nothing is created here.
    while (!p.empty() && !fs::exists(p, erro))
        p = p.parent_path();
    // Creating an entry in a folder takes both write and search permission, hence the two flags.
    if (p.empty() || access(p.c_str(), W_OK | X_OK) != 0)
        throw EDadosInvalidos("--saida: não é possível gravar na pasta \"" + prSaida + "\"");
}

// Needs an open connection, so it runs only after BancoAberto. It stops at the first company that
// is not in TEMPRESAS; an empty list passes.
void ConfereEmpresas(const std::vector<int> &prEmpresas) {
    for (const int e : prEmpresas)
        if (ConexaoAtual()->Query("select BDCODEMP from TEMPRESAS where BDCODEMP = ?", {Variant(e)}).rows.empty())
            throw EDadosInvalidos("A empresa " + S(e) + " não está cadastrada");
}

// Turns Args into a Pedido without touching the connection, so that bad usage is reported before
// the database is opened. The checks that need the database or the disk are made in Exporta.
Pedido Valida(const Args &a) {
    Pedido p;
    if (a.competencia.empty())
        throw EDadosInvalidos("Informe --competencia AAAAMM");
    p.competencia = CompetenciaDoTexto(a.competencia);
    p.acerto = a.acerto;
    if (!a.diario.empty()) {
        if (a.acerto)
            throw EDadosInvalidos("O arquivo de acerto do CAGED é mensal: --acerto não se usa com --diario");
        p.diario = true;
        p.dia = DataDoTexto(a.diario, "--diario");
        // The month is kept as year * 100 + month: 2024-03-15 gives 202403 and is accepted only
        // with --competencia 202403.
        if (p.dia.Year() * 100 + p.dia.Month() != p.competencia)
            throw EDadosInvalidos("--diario " + a.diario + " não é um dia da competência " +
                                  MesAnoTexto(p.competencia));
    }
    if (!a.empresa.empty())
        p.empresas = Empresas(a.empresa);
    p.sem_movimento = a.sem_movimento;
    p.altera_escritorio = a.altera_escritorio;
    p.altera_empresa = a.altera_empresa;
    if (a.saida.empty())
        throw EDadosInvalidos("Informe --saida PASTA, onde os arquivos do CAGED serão gravados");
    p.saida = a.saida;
    a.banco->Valida();
    return p;
}

//! Records a correction entry: the employee's movement of an earlier month to be re-sent.
int IncluiAcerto(const Args &a) {
    // --empresa and --exclusao are the only options of an entry that may be left out; without them
    // the entry is for company 1 and includes the movement.
    if (!a.acerto || a.colaborador.empty() || a.competencia_movimento.empty() || a.tipo.empty() ||
        a.competencia.empty())
        throw EDadosInvalidos("Use --acerto --incluir --colaborador N --competencia-movimento AAAAMM --tipo N "
                              "--competencia AAAAMM [--empresa N]");
    // Takes a single number, unlike the export, where --empresa is a list.
    const int empresa = a.empresa.empty() ? 1 : NumeroOpcao(a.empresa, "--empresa", 1, 999999999);
    const int col = NumeroOpcao(a.colaborador, "--colaborador", 1, 999999999);
    const int movimento = CompetenciaDoTexto(a.competencia_movimento), competencia = CompetenciaDoTexto(a.competencia);
    const int tipo = NumeroOpcao(a.tipo, "--tipo", 0, 3);
    // Months in the AAAAMM form compare correctly as plain integers, also across years: 202312 <
    // 202401. The same month is refused too.
    if (movimento >= competencia)
        throw EDadosInvalidos("--competencia-movimento " + a.competencia_movimento +
                              " precisa ser anterior à competência do arquivo de acerto " + a.competencia);
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    TConexao &con = *ConexaoAtual();
    // Checked before the employee, so that an unknown company gets its own message rather than the
    // one about the employee.
    ConfereEmpresas({empresa});
    if (con.Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                  {Variant(empresa), Variant(col)})
            .rows.empty())
        throw EDadosInvalidos("O colaborador " + S(col) + " não está cadastrado na empresa " + S(empresa));
    TListaScript script;
    // The key is company, employee and month of the correction file; the movement's month is not
    // part of it. A second entry for the same employee in the 202404 file, say for 202402 after
    // one for 202401, therefore replaces the first. BDTIPOCAGEDACCAGED holds 1 for an exclusion
    // and 0 for an inclusion.
    script.Add("update or insert into QRH_EMP_TACERTOCAGED (BDCODEMP, BDCODCOL, BDCOMPACCAGED, BDTIPOCAGEDACCAGED, "
               "BDCOMPCAGED, BDTIPOMOVACCAGED) values (?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDCOMPACCAGED)",
               {Variant(empresa), Variant(col), Variant(competencia), Variant(a.exclusao ? 1 : 0), Variant(movimento),
                Variant(tipo)});
    // A failure comes back as a text, not as an exception. It is thrown here so that the
    // confirmation below is printed only for a stored entry.
    if (const std::string falha = TDAOFactory::Executa_Script(script); !falha.empty())
        throw EDadosInvalidos(falha);
    if (a.json)
        std::cout << Json{{"acerto",
                           {{"empresa", empresa},
                            {"colaborador", col},
                            {"competencia", competencia},
                            {"competencia_movimento", movimento},
                            {"tipo", tipo},
                            {"exclusao", a.exclusao}}}}
                         .dump()
                  << "\n";
    else
        std::cout << "Acerto do CAGED gravado: empresa " << empresa << ", colaborador " << col << ", movimento de "
                  << MesAnoTexto(movimento) << " no arquivo de " << MesAnoTexto(competencia) << "\n";
    return 0;
}

// Fills in the controls that the export manager reads its choices from, then runs it in a fixed
// order: TemObrigacao, Execute, AtualizaExportCaged, output. The connection must already be open.
int Exporta(const Pedido &p, bool prJson) {
    ConfereSaida(p.saida);
    ConfereEmpresas(p.empresas);
    // The controls and the manager are created with this owner, and nothing in the function
    // deletes them.
    TComponent dono;
    TInconsistencias_JOV lista;
    auto *referencia = new TEdit_Date_Padrao_JOV(&dono);
    // A daily run passes the day itself, a monthly or correction run the first day of the month:
    // 202403 gives 1 March 2024.
    referencia->SetDate(p.diario ? p.dia : PrimeiroDiaMes(p.competencia));
    auto *tipo = new TComboBox_Padrao_JOV(&dono);
    // The choice is passed by position, so the order of the items and the index set below must
    // change together. The same holds for the frequency.
    tipo->Items = {"Normal", "Acerto"};
    tipo->ItemIndex = p.acerto ? 1 : 0;
    auto *frequencia = new TComboBox_Padrao_JOV(&dono);
    frequencia->Items = {"Mensal", "Diário"};
    frequencia->ItemIndex = p.diario ? 1 : 0;
    auto *semMov = new TCheckBox_Padrao_JOV(&dono);
    semMov->Checked = p.sem_movimento;
    auto *altEsc = new TCheckBox_Padrao_JOV(&dono);
    altEsc->Checked = p.altera_escritorio;
    auto *altEmp = new TCheckBox_Padrao_JOV(&dono);
    altEmp->Checked = p.altera_empresa;
    auto *empresas = new TEdit_Codigo_Search_JOV(&dono);
    empresas->SetSelecao(p.empresas);
    auto *pasta = new TEdit_Diretorio_Padrao_JOV(&dono);
    pasta->Text = p.saida;

    // The manager receives pointers to the controls, the list and the status, so all of them must
    // stay alive until its last call.
    TExportacaoCagedDBMGR *caged = TExportacaoCagedDBMGR::CreateMgr(&dono);
    caged->SetReferencia(referencia);
    caged->CBTipoCaged = tipo;
    caged->CBFrequencia = frequencia;
    caged->CKSemMovimento = semMov;
    caged->CBAlteraEsc = altEsc;
    caged->CBAlteraEmp = altEmp;
    caged->FCodEmp = empresas;
    caged->FArquivo = pasta;
    caged->FInconsistencias_JOV = &lista;
    if (!caged->TemObrigacao()) {
        std::string faltam;
        // Names the companies to be completed: those whose BDCNPJEMP has 18 characters and that
        // have no row in QRH_EMP_TCAGED. The selection narrows the query only when companies were
        // chosen.
        for (const auto &r :
             ConexaoAtual()
                 ->Query("select EMP.BDCODEMP from TEMPRESAS EMP where char_length(EMP.BDCNPJEMP) = 18 "
                         "and not exists (select 1 from QRH_EMP_TCAGED CA where CA.BDCODEMP = "
                         "EMP.BDCODEMP)" +
                         std::string(p.empresas.empty() ? ""
                                                        : " and " + empresas->GetSQLMultiSelectString("EMP.BDCODEMP")) +
                         " order by 1")
                 .rows)
            faltam += (faltam.empty() ? "" : ", ") + r[0].AsString();
        throw EDadosInvalidos("A(s) empresa(s) " + faltam +
                              " não tem(têm) o cadastro do CAGED (QRH_EMP_TCAGED): cadastre-o antes de exportar");
    }
    TfrStatusProcesso status;
    const bool terminal = isatty(STDERR_FILENO) != 0;
    // With stderr redirected no handler is set, which keeps the carriage returns out of a log.
    if (terminal)
        status.AoAlterar = [](const TfrStatusProcesso &s) {
            // Without a maximum there is no total to show yet. The leading "\r" makes each update
            // overwrite the previous one.
            if (s.MaximoSecundario() > 0)
                std::cerr << "\rCAGED: " << s.PosicaoSecundario() << "/" << s.MaximoSecundario() << " "
                          << Coluna(s.LabelSecundario(), 40) << std::flush;
        };
    caged->FStatus = &status;
    TRecordingDialogs dialogos; // the run's messages are printed below, not on stderr
    {
        // The guard covers Execute alone; AtualizaExportCaged below runs outside it.
        const DialogsGuard guarda(dialogos);
        caged->Execute();
    }
    // Erases the progress line, so that the result does not start behind its remains.
    if (terminal)
        std::cerr << "\r\033[K" << std::flush;
    // Must follow Execute, which sets FGerou. A run that generated no file skips this step.
    if (caged->FGerou)
        caged->AtualizaExportCaged();

    // Valida refuses --acerto together with --diario, so at most one of the two flags is true
    // here.
    const char *tipoTexto = p.acerto ? "acerto" : p.diario ? "diario" : "mensal";
    if (prJson) {
        Json arquivos = Json::array(), inconsistencias = Json::array();
        for (const auto &a : caged->FArquivosGerados)
            arquivos.push_back({{"escritorio", a.Escritorio},
                                {"caminho", a.Caminho},
                                {"linhas", a.Linhas},
                                {"estabelecimentos", a.Estabelecimentos}});
        for (const TInconsistencia &i : lista.Itens())
            inconsistencias.push_back(i.Texto);
        Json j{{"caged", tipoTexto},
               {"competencia", p.competencia},
               {"arquivos", arquivos},
               {"empresas", caged->FEmpresasExportadas},
               {"admitidos", caged->FAdmitidos},
               {"demitidos", caged->FDemitidos},
               {"transferidos", caged->FTransferidos},
               {"inconsistencias", inconsistencias}};
        if (!caged->FGerou)
            j["mensagem"] = caged->FMensagem;
        // By default dump throws on text that is not valid UTF-8. With `replace` the answer is
        // still printed, which matters because the files are already written by now.
        std::cout << j.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    } else {
        // The system's texts break lines with "\r"; each break becomes a new line indented like
        // the file lines below.
        std::cout << StringReplace(RenderMessageText(caged->FMensagem), "\r", "\n  ") << "\n";
        for (const auto &a : caged->FArquivosGerados)
            std::cout << "  Escritório " << a.Escritorio << ": " << a.Caminho << " (" << a.Linhas << " linha(s), "
                      << a.Estabelecimentos << " estabelecimento(s))\n";
        for (const TInconsistencia &i : lista.Itens())
            std::cout << "  " << i.Texto << "\n";
    }
    return 0;
}

// IncluiAcerto makes its own checks and opens the database itself. For an export, `aberto` must
// live until Exporta returns, since the queries there go through ConexaoAtual.
int Run(const Args &a) {
    if (a.incluir)
        return IncluiAcerto(a);
    const Pedido p = Valida(a);
    const BancoAberto aberto(a.banco->Caminho());
    return Exporta(p, a.json);
}

// CLI11 keeps references to the members of Args and writes to them after this function has
// returned. The shared_ptr captured by the returned function keeps them alive until the command
// has run.
CommandRun Define(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês do arquivo")->type_name("AAAAMM");
    command.add_option("--diario", a->diario, "o arquivo diário deste dia (admissões com seguro-desemprego)")
        ->type_name("AAAA-MM-DD");
    command.add_flag("--acerto", a->acerto, "o arquivo de acerto (os lançamentos de acerto da competência)");
    command.add_option("--empresa", a->empresa, "só estas empresas (sem ela, as ativas)")->type_name("N[,M]");
    command.add_flag("--sem-movimento", a->sem_movimento, "declara também os estabelecimentos sem movimento");
    command.add_flag("--altera-escritorio", a->altera_escritorio, "altera os dados cadastrais do declarante");
    command.add_flag("--altera-empresa", a->altera_empresa, "altera os dados cadastrais dos estabelecimentos");
    command.add_option("--saida", a->saida, "a pasta dos arquivos")->type_name("PASTA");
    command.add_flag("--json", a->json, "a resposta em JSON");
    command.add_flag("--incluir", a->incluir, "com --acerto: grava um lançamento de acerto");
    command.add_option("--colaborador", a->colaborador, "com --incluir: o colaborador")->type_name("N");
    command.add_option("--competencia-movimento", a->competencia_movimento, "com --incluir: o mês do movimento")
        ->type_name("AAAAMM");
    command
        .add_option("--tipo", a->tipo,
                    "com --incluir: o movimento (0 admissão, 1 demissão, 2 transferência de entrada, 3 de saída)")
        ->type_name("N");
    command.add_flag("--exclusao", a->exclusao, "com --incluir: o acerto exclui o movimento (sem ela, inclui)");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return Run(*a); };
}

// Built during static initialisation, so the command is registered without a call from elsewhere
// in this file.
RegisterCommand reg{"caged",
                    "--competencia AAAAMM [--diario AAAA-MM-DD] [--acerto] [--empresa N[,M]] [--sem-movimento] "
                    "--saida PASTA [--json]   os arquivos do CAGED (ou --acerto --incluir ... um lançamento de acerto)",
                    Define};

} // namespace cmd_caged
} // namespace folha::app
