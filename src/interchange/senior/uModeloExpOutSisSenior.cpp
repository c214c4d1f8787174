// The frame of the Senior export: the process list, the run of its steps, the file writer and the
// formats every file shares.
#include "interchange/senior/uModeloExpOutSisSenior.h"

#include "foundation/uInssFaixasDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/ombrel/uEditColCon.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace folha {

namespace {

//! The decimal separator of the values in the files: the one of the Brazilian settings of the offices
//! that run the export (Senior reads the files with the same settings).
constexpr char SeparadorDecimal = ',';

//! The class name of an exception of the library, for the error entry of a failing step.
std::string NomeClasse(const Exception &e) {
    // Tests the known classes one by one and stops at the first match, so a class derived from
    // another in the list would have to be tested before it. The chosen name goes into the text of
    // the inconsistency entry that Exportar writes.
    if (dynamic_cast<const EDatabaseError *>(&e))
        return "EDatabaseError";
    if (dynamic_cast<const EDadosInvalidos *>(&e))
        return "EDadosInvalidos";
    if (dynamic_cast<const EConvertError *>(&e))
        return "EConvertError";
    if (dynamic_cast<const EInternalError *>(&e))
        return "EInternalError";
    // A class not listed above is still reported, under the general name.
    return "Exception";
}

//! The text in 7-bit ASCII: every character outside it becomes the encoder's substitute "?".
void EscreveAscii(std::string &prDestino, const std::string &prTexto) {
    // Works on UTF-8 bytes: those below 0x80 are copied, and a longer character is replaced as a
    // whole. "São" is four bytes, 53 C3 A3 6F, and leaves as the three characters "S?o".
    for (size_t i = 0; i < prTexto.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(prTexto[i]);
        if (c < 0x80) {
            prDestino += char(c);
            continue;
        }
        // One substitute for each character, not for each byte, so columns filled to a width
        // counted in characters keep that width.
        prDestino += '?';
        // The continuation bytes of the same character.
        while (i + 1 < prTexto.size() && (static_cast<unsigned char>(prTexto[i + 1]) & 0xC0) == 0x80)
            ++i;
    }
}

//! A file of the export, written under a temporary name in the folder and renamed over the final name
//! when complete: a file is whole or absent, also after a killed run.
class TArquivoExportacao {
public:
    // Opens the temporary file at once, so a folder that cannot be written to fails here, before
    // any row is built, and the caller can offer another try.
    explicit TArquivoExportacao(std::string prCaminho) : FCaminho(std::move(prCaminho)) {
        namespace fs = std::filesystem;
        // With an error code, a folder that cannot be listed gives an empty loop instead of an
        // exception; the failure then shows when the file is opened.
        std::error_code e;
        const fs::path destino(FCaminho);
        // What a killed run left under a temporary name of this file goes first.
        const std::string prefixo = "." + destino.filename().string() + ".tmp";
        // Matches by prefix because the process number at the end differs from run to run.
        for (const auto &f : fs::directory_iterator(destino.parent_path(), e))
            if (f.path().filename().string().rfind(prefixo, 0) == 0)
                fs::remove(f.path(), e);
        // The temporary file stands in the same folder as the final one, so the rename stays
        // inside one file system. For "x.csv" and process 4321 the name is ".x.csv.tmp4321".
        FTemp = (destino.parent_path() / (prefixo + std::to_string(getpid()))).string();
        // Binary mode keeps the line ends exactly as EscreveLinha writes them.
        FSaida.open(FTemp, std::ios::binary | std::ios::trunc);
        if (!FSaida)
            throw EDadosInvalidos("Não foi possível criar o arquivo \"" + FCaminho + "\"");
        FBuffer.reserve(1 << 16);
    }
    // Without a completed Fecha the temporary file is deleted. This covers an exception while the
    // rows are built as well as a failure inside Fecha itself, and a final file from an earlier
    // run stays as it was.
    ~TArquivoExportacao() {
        if (!FFechado) {
            FSaida.close();
            std::remove(FTemp.c_str());
        }
    }
    // Lines gather in memory and go to disk once 65536 bytes are reached. The size is tested after
    // the line is added, so the buffer can pass that mark by part of a line.
    void EscreveLinha(const std::string &prLinha) {
        EscreveAscii(FBuffer, prLinha);
        FBuffer += "\r\n";
        if (FBuffer.size() >= (1 << 16))
            Descarrega();
    }
    // Must be called for the file to appear under its final name. The order matters: the rest of
    // the buffer is written, the stream is closed, and only then is the file renamed, so that a
    // name in place means complete contents.
    void Fecha() {
        Descarrega();
        FSaida.close();
        // Closing flushes what the stream still held, so a full disk may show only now.
        if (!FSaida)
            throw EDadosInvalidos("Não foi possível gravar o arquivo \"" + FCaminho + "\"");
        std::error_code erro;
        std::filesystem::rename(FTemp, FCaminho, erro);
        if (erro)
            throw EDadosInvalidos("Não foi possível gravar o arquivo \"" + FCaminho + "\": " + erro.message());
        // Set last, so that any throw above leaves the destructor to remove the temporary file.
        FFechado = true;
    }

private:
    // Checks the stream after each block, which ends a long export at the first failed write
    // instead of at the end.
    void Descarrega() {
        FSaida.write(FBuffer.data(), std::streamsize(FBuffer.size()));
        FBuffer.clear();
        if (!FSaida)
            throw EDadosInvalidos("Não foi possível gravar o arquivo \"" + FCaminho + "\"");
    }
    std::string FCaminho, FTemp, FBuffer;
    std::ofstream FSaida;
    bool FFechado = false;
};

} // namespace

// The managers receive this object as owner, which is why the destructor frees nothing.
TModeloExpOutSisSenior::TModeloExpOutSisSenior(TComponent *prOwner) : TModeloExpOutSisPadrao(prOwner) {
    FDaoINSS = TInssFaixasMGR::CreateMgr(this, false);
    FDaoEmpCalc = TSQLMGR::CreateMgr(this);
    FDaoMultVinc = TRHF_COLCON_MVINCMGR::CreateMgr(this, false);
    FDaoColCon = TSQLMGR::CreateMgr(this);
    FDaoCPF = TSQLMGR::CreateMgr(this);
    FDaoTmpCalc = TSQLMGR::CreateMgr(this);
    FDataExportacao = TDateTime::Today();
    // The reference is year times 100 plus month: March 2024 gives 2024 * 100 + 3 = 202403.
    WP_REFERENCIA = FDataExportacao.Year() * 100 + FDataExportacao.Month();
    AddProcessos();
}

TModeloExpOutSisSenior::~TModeloExpOutSisSenior() = default; // the managers are owned components

// The order of the entries is the order of execution, and the position plus one is the step number
// recorded in FArquivosGerados; moving an entry changes both. A second call would append the whole
// list again.
void TModeloExpOutSisSenior::AddProcessos() {
    // Each entry keeps the bare pointer to this object and calls the step through it, so the list
    // must not be used after the object is gone.
    auto add = [this](const char *prCaption, void (TModeloExpOutSisSenior::*prPasso)()) {
        FSLProcessos.emplace_back(prCaption, std::make_unique<TProcessoObj>([this, prPasso] { (this->*prPasso)(); }));
    };
    add("Relação de empresas", &TModeloExpOutSisSenior::RelacionaEmpresas);
    add("Relação de colaboradores", &TModeloExpOutSisSenior::RelacionaColaboradores);
    add("Relação de cálculos", &TModeloExpOutSisSenior::RelacionaCalculos);
    add("1004 - Cadastro de Cargos", &TModeloExpOutSisSenior::Exp1004CadastroCargos);
    add("1012 - Cadastro de Colaborador", &TModeloExpOutSisSenior::Exp1012CadastroColaborador);
    add("1013 - Cadastro Complementar de Colaborador", &TModeloExpOutSisSenior::Exp1013CadastroColaboradorCompl);
    add("1014 - Cadastro do Histórico de Afastamento", &TModeloExpOutSisSenior::Exp1014HistoricoAfastamento);
    add("1015 - Histórico de Cargo", &TModeloExpOutSisSenior::Exp1015HistoricoCargo);
    add("1017 - Histórico de Centro de Custos", &TModeloExpOutSisSenior::Exp1017HistoricoCCusto);
    add("1099 - Histórico de Horários", &TModeloExpOutSisSenior::Exp1099JovHistoricoHorario);
    add("1020 - Histórico de Sindicatos", &TModeloExpOutSisSenior::Exp1020HistoricoSindicato);
    add("1021 - Histórico de Filial", &TModeloExpOutSisSenior::Exp1021HistoricoFilial);
    add("1030 - Histórico de Salário", &TModeloExpOutSisSenior::Exp1030HistoricoSalario);
    add("1031 - Cadastro de Dependente", &TModeloExpOutSisSenior::Exp1031CadastroDependente);
    // The calculation definitions go before the vacation files, which name them.
    add("1039 - Definição de Cálculo", &TModeloExpOutSisSenior::Exp1039DefinicaoCalculo);
    add("1032 - Período de Férias", &TModeloExpOutSisSenior::Exp1032PeriodoFerias);
    add("1033 - Mestre de Férias", &TModeloExpOutSisSenior::Exp1033MestreFerias);
    add("1034 - Eventos de Férias", &TModeloExpOutSisSenior::Exp1034EventosFerias);
    add("1036 - Mestre de Rescisão", &TModeloExpOutSisSenior::Exp1036MestreRescisao);
    add("1037 - Mestre de Rescisão Complementar", &TModeloExpOutSisSenior::Exp1037MestreRescisaoCompl);
    add("1038 - Eventos de Rescisão Normal e Complementar", &TModeloExpOutSisSenior::Exp1038EventosRescisao);
    add("1040 - Ficha Financeira", &TModeloExpOutSisSenior::Exp1040FichaFinanceira);
    add("1041 - Pagamento Terceiros", &TModeloExpOutSisSenior::Exp1041PagamentoTerceiros);
    add("1042 - Pagamentos de Pensão Judicial", &TModeloExpOutSisSenior::Exp1042PagamentosPensaoJudicial);
}

// Asks for confirmation only when a selected company has a code of 10000 or more and no BDCODPKOR.
// Company 12345 with a null or zero value there brings up the question; company 9999 never does.
// Any answer but yes stops the export.
bool TModeloExpOutSisSenior::PodeIniciarProcesso() {
    if (!TModeloExpOutSisPadrao::PodeIniciarProcesso())
        return false;
    TSQLMGR::Emprestimo q;
    // The left join keeps companies without a row in TEMPRESAS_INTEGRA: their BDCODPKOR reads as
    // null and counts as not configured. The default "where (1=1)" gives the conditions that
    // follow something to join with "and" when no company is selected. One row is enough, since
    // only its existence matters.
    q->CommandText("select first 1 EMP.BDCODEMP from TEMPRESAS EMP left outer join TEMPRESAS_INTEGRA INTEGRA on "
                   "(INTEGRA.BDCODEMP = EMP.BDCODEMP)" +
                   GetWhereEmpFun("EMP.BDCODEMP", "", "where (1=1)", "") + " and (EMP.BDCODEMP >= 10000)" +
                   " and ((INTEGRA.BDCODPKOR is NULL) or (INTEGRA.BDCODPKOR = 0))" + " order by EMP.BDCODEMP");
    if (q->IsEmpty())
        return true;
    return DlgConfSimNao("As empresas serão exportadas com 4 dígitos.\r\r"
                         "Será gerado um código sequencial para empresas com mais de 4 dígitos sem o campo "
                         "\"^Código do ^Pelmar ^Korvano\" configurado em \"^Configurações > ^Integrações\".\r\r"
                         "Deseja realmente continuar?",
                         0) == mrYes;
}

// Drops what the previous run gathered. AddBairros comes last, because anything it put into these
// containers earlier would be cleared.
void TModeloExpOutSisSenior::LimpaCache() {
    FTrocaEmpresa.clear();
    FTrocaBairro.clear();
    FSLDependentes.clear();
    AddBairros();
}

void TModeloExpOutSisSenior::SetLabel(const std::string &prTexto) {
    if (FfrStatus)
        FfrStatus->SetLabelPrincipal(prTexto);
}

// Runs the steps in list order on the calling thread. The caches are cleared once for the whole
// run and not between steps, so later files can use what earlier ones gathered.
void TModeloExpOutSisSenior::Exportar() {
    TModeloExpOutSisPadrao::Exportar();
    LimpaCache();
    FArquivosGerados.clear();
    const int total = int(FSLProcessos.size());
    if (FfrStatus) {
        FfrStatus->SetMaximoPrincipal(total);
        FfrStatus->SetPosicaoPrincipal(0);
    }
    for (int i = 0; i < total; ++i) {
        FPassoAtual = i + 1;
        FProcessoAtu = FSLProcessos[size_t(i)].first;
        // Emptied before each step, so a step that produces no file is recorded with an empty name
        // and zero lines instead of those of the step before.
        FArquivoAtual.clear();
        FLinhasArquivo = 0;
        SetLabel(FProcessoAtu + " (" + std::to_string(i + 1) + "/" + std::to_string(total) + ")");
        try {
            FSLProcessos[size_t(i)].second->ChamaProcesso();
        } catch (const Exception &e) {
            // Logged while FProcessoAtu still names the failing step, then thrown again with its
            // own type. The remaining steps do not run, while files already completed stay in the
            // folder.
            Erro("Erro na geração do arquivo! " + NomeClasse(e) + ": " + e.what());
            throw;
        }
        // Reached only by steps that ended without an exception, so the list ends at the last
        // successful one.
        FArquivosGerados.push_back({FPassoAtual, FProcessoAtu, FArquivoAtual, FLinhasArquivo});
        if (FfrStatus)
            FfrStatus->SetPosicaoPrincipal(i + 1);
    }
}

// Writes one CSV file: runs the query, has the builder turn each row into a line, and puts the
// file in place when all rows are done. Any exception on the way discards the unfinished file.
void TModeloExpOutSisSenior::ExpPadrao(const TMontaLinha &prOnMontaLinha, const std::string &prFileName,
                                       const std::string &prSQL) {
    // The previous key and the sequence start afresh, so the first row of this file is not taken
    // as following the last row of another.
    FChaveRegAnt.clear();
    FSequencial = 0;
    // Read before the label is changed, because every later label is built on it: "1004 - Cadastro
    // de Cargos (4/24)" becomes "1004 - Cadastro de Cargos (4/24) - Registro 7". Reading it again
    // in the loop would pile up the endings.
    const std::string inicial = FfrStatus ? FfrStatus->LabelPrincipal() : std::string();
    SetLabel(inicial + " - Buscando dados");
    TSQLMGR::Emprestimo q;
    q->SetCompentencia(WP_REFERENCIA);
    q->CommandText(prSQL);
    std::string pasta = FedPastaExportacao ? FedPastaExportacao->Text : std::string();
    // An empty folder stays empty, which makes the path relative to the working directory; adding
    // the slash would point to the root instead.
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    const std::string caminho = pasta + prFileName + ".csv";
    // No rows means no file, not even a header, and one left by an earlier run is removed so that
    // it is not taken for a result of this run. A failed removal is ignored.
    if (q->IsEmpty()) {
        std::error_code e;
        std::filesystem::remove(caminho, e);
        return;
    }
    // Created again for as long as the person asks to try again.
    auto CriaArquivo = [&caminho]() {
        // Leaves only by returning an open file or by throwing. Each new try builds the object
        // from the start; on any answer but yes the original exception goes on to Exportar, which
        // logs it.
        for (;;) {
            try {
                return std::make_unique<TArquivoExportacao>(caminho);
            } catch (const Exception &e) {
                if (DlgConfSimNao(std::string("Não foi possível criar o arquivo!\r\r^Erro: ") + e.what() +
                                      "\r\r^Deseja tentar novamente?",
                                  0) != mrYes)
                    throw;
            }
        }
    };
    const std::unique_ptr<TArquivoExportacao> arquivo = CriaArquivo();
    FArquivoAtual = prFileName + ".csv";
    int linhas = 0;
    if (Marcado(FCkGerarCabec)) {
        // A null row asks the builder for its header, so every builder must test the pointer
        // before reading a column. An empty answer means the file has no header.
        const std::string cabecalho = prOnMontaLinha(nullptr);
        if (!cabecalho.empty()) {
            arquivo->EscreveLinha(cabecalho);
            ++linhas;
        }
    }
    int registro = 0;
    // Counts rows read and lines written apart. Ten rows of which the builder skips three, plus a
    // header, end with registro 10 and linhas 8.
    for (q->First(); !q->Eof(); q->Next()) {
        ++registro;
        if (FfrStatus)
            FfrStatus->SetLabelPrincipal(inicial + " - Registro " + std::to_string(registro));
        const std::string linha = prOnMontaLinha(&*q);
        // An empty line is the builder's way to leave a row out. If it leaves out all of them the
        // file is still created, with the header alone or with nothing.
        if (!linha.empty()) {
            arquivo->EscreveLinha(linha);
            ++linhas;
        }
    }
    // Needed explicitly: leaving the function without it would delete the file.
    arquivo->Fecha();
    FLinhasArquivo = linhas;
}

// Leaves the folder as ExpPadrao does for a query without rows: no file of this name, not even an
// old one.
void TModeloExpOutSisSenior::ExpSemLinhas(const std::string &prFileName) {
    FChaveRegAnt.clear();
    FSequencial = 0;
    std::string pasta = FedPastaExportacao ? FedPastaExportacao->Text : std::string();
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    std::error_code e;
    std::filesystem::remove(pasta + prFileName + ".csv", e);
}

// Builds the where clause from the screen's selections. With company condition A and employee
// condition B it returns " where (A) and (B)"; with neither it returns prDefault after a space. A
// non-empty prCampoParaApenasAut filters by self-employed workers and makes prCampoCol ignored.
std::string TModeloExpOutSisSenior::GetWhereEmpFun(const std::string &prCampoEmp, const std::string &prCampoCol,
                                                   const std::string &prDefault,
                                                   const std::string &prCampoParaApenasAut) {
    std::string result, juncao = " where";
    std::vector<std::string> condicoes;
    condicoes.push_back(FedCodEmp && !prCampoEmp.empty() ? FedCodEmp->GetSQLMultiSelectString(prCampoEmp) : "");
    // NenhumAutonomo is also true for a null FedCodAut, so the other branch can use the pointer
    // without a test.
    if (!prCampoParaApenasAut.empty()) {
        // "None" chosen selects no self-employed worker, as it selects no employee below.
        if (NenhumAutonomo())
            condicoes.push_back(prCampoParaApenasAut + " = -1");
        else
            condicoes.push_back(FedCodAut->GetSQLMultiSelectString(prCampoParaApenasAut));
    } else if (!prCampoCol.empty()) {
        if (NenhumColaborador())
            condicoes.push_back(prCampoCol + " = -1");
        else
            condicoes.push_back(FedCodCol ? FedCodCol->GetSQLMultiSelectString(prCampoCol) : "");
    }
    // Empty conditions are skipped, and the joining word changes to "and" only after one has been
    // written, so the clause starts with "where" whichever condition comes first.
    for (const std::string &c : condicoes) {
        if (c.empty())
            continue;
        result += juncao + " (" + c + ")";
        juncao = " and";
    }
    // A caller that appends its own "and" must pass a default holding a where clause, as
    // PodeIniciarProcesso does.
    if (result.empty())
        result = " " + prDefault;
    return result;
}

std::string TModeloExpOutSisSenior::GetReferenciaFormatada(int prReferencia) {
    return prReferencia == 0 ? std::string() : TDateTime_JOV::GetRefComBarras(prReferencia);
}

// Day number zero stands for no date and gives an empty column.
std::string TModeloExpOutSisSenior::GetDataFormatada(TDateTime prData) {
    if (prData.DateNumber() == 0)
        return "";
    return FormatDateTime("dd/mm/yyyy", prData);
}

std::string TModeloExpOutSisSenior::GetDataFormatada(const TField &prCampo) {
    return prCampo.IsNull() ? std::string() : GetDataFormatada(prCampo.AsDateTime());
}

// The amount 1234.5 becomes "1234,50". The comma does not clash with the ";" between the columns.
std::string TModeloExpOutSisSenior::GetValorFormatado(Currency prValor) {
    // Rounded half away from zero to the cent, as the "0.00" pattern does, in the amount itself.
    std::string texto = Arredonda(prValor, 2).ToString(2);
    std::replace(texto.begin(), texto.end(), '.', SeparadorDecimal);
    return texto;
}

bool TModeloExpOutSisSenior::Marcado(const TCheckBox_Padrao_JOV *prCheck) const { return prCheck && prCheck->Checked; }
// A missing employee selection counts as no restriction, the opposite of the self-employed rule
// below.
bool TModeloExpOutSisSenior::NenhumColaborador() const { return FedCodCol && FedCodCol->Nenhum(); }
// Without a self-employed selection on the screen, no self-employed worker is chosen.
bool TModeloExpOutSisSenior::NenhumAutonomo() const { return !FedCodAut || FedCodAut->Nenhum(); }

// Like the two methods after it, files the message under the current step's name; without a list
// on the screen the message is dropped.
void TModeloExpOutSisSenior::Atencao(const std::string &prTexto) {
    if (FInconsistencia)
        FInconsistencia->Add_Atencao(prTexto, true, {}, {}, "", FProcessoAtu);
}
void TModeloExpOutSisSenior::Informativo(const std::string &prTexto) {
    if (FInconsistencia)
        FInconsistencia->Add_Informativo(prTexto, true, {}, {}, "", FProcessoAtu);
}
void TModeloExpOutSisSenior::Erro(const std::string &prTexto) {
    if (FInconsistencia)
        FInconsistencia->Add_Erro(prTexto, true, {}, {}, "", FProcessoAtu);
}

} // namespace folha
