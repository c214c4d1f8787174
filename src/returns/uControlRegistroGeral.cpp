// The SEFIP files registry: file, company and taker blocks of the worker rows, and the storage of each
// file with its lines.
#include "returns/uControlRegistroGeral.h"

#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uMetodosClient.h"

namespace folha {

namespace {

// Fills a number with leading zeros to a fixed width, so that map keys built from it sort by
// number: company 12 at width 8 becomes 00000012.
std::string Zeros(long long prValor, int prTamanho) { return TString_JOV::GetStrZero(prValor, prTamanho); }

//! The taker inscription as the blocks keep it: zero-filled on the left to 18 and cut to 18.
std::string Inscricao18(const std::string &prCNPJCEI) {
    std::string t = TString_JOV::GetPreencheEsquerda(prCNPJCEI, 18, '0');
    // The fill does not shorten, so a longer text loses its tail here. A 14-character inscription
    // comes out as four zeros and its 14 characters. pArquivoGerado looks takers up with this form
    // and pAddArquivo stores them with it; both must keep using it or no taker would be found
    // again.
    return t.substr(0, 18);
}

Variant DataOuNulo(TDateTime d) { return d.Days() > 0 ? Variant(d) : Variant(); }
// Zero and negative numbers are stored as null, so a line without a company carries no company
// code.
Variant PositivoOuNulo(int n) { return n > 0 ? Variant(n) : Variant(); }

} // namespace

// The order is the size of the map plus one, so lines run 1, 2, 3 as they arrive. This relies on
// nothing being removed from wListaRegistros: a repeated order would make emplace ignore the new
// line.
void TArquivoSefipGerado::AddRegistro(const std::string &prRegistro, const std::string &prOrdemArq, int prCodEmp) {
    TRegistroArquivoGerador r;
    r.wOrdem = int(wListaRegistros.size()) + 1;
    r.wOrdemArq = prOrdemArq;
    r.wRegistro = prRegistro;
    r.wCodEmp = prCodEmp;
    wListaRegistros.emplace(r.wOrdem, std::move(r));
}

// Columns and values match by position, 14 of each. Negative choices, such as -1 for nothing
// selected, are stored as 0, while an absent payment month or date becomes null.
void TArquivoSefipGerado::GetInsertRegistro(TListaScript &prScript, int prChave) const {
    prScript.Add("insert into QRH_ARQ_EXP_SEFIP (BDCHAVE, BDCODCONT, BDCODIMP, BDORDEMEXPORTACAO, BDCOMPETENCIA, "
                 "BDCODREC, BDMODALIDADE, BDTIPO, BDCOMPPAG, BDTIPOFOLCOMP, BDDEPOSITO, BDRECINSS, BDDATAPAGFGTS, "
                 "BDDATAPAGINSS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {Variant(prChave), Variant(wContador), Variant(wCodImposto), Variant(wOrdemExportacao),
                  Variant(wCompetencia), Variant(wCodRec), Variant(wModalidade), Variant(wTipo),
                  PositivoOuNulo(wCompPagamento), Variant(std::max(wTipoFolhaComplementar, 0)),
                  Variant(std::max(wDeposito, 0)), Variant(std::max(wRecINSS, 0)), DataOuNulo(wDataPagFGTS),
                  DataOuNulo(wDataPagINSS)});
}

void TRegistroArquivoGerador::GetInsertRegistro(TListaScript &prScript, int prChave) const {
    prScript.Add("insert into QRH_ARQ_EXP_SEFIP_REG (BDCHAVE, BDORDEM, BDCODEMP, BDORDEMARQ, BDREGISTRO) values "
                 "(?, ?, ?, ?, ?)",
                 {Variant(prChave), Variant(wOrdem), PositivoOuNulo(wCodEmp), Variant(wOrdemArq), Variant(wRegistro)});
}

// The matching clause makes a repeated export of the same company, competence and tax update its
// existing write-off with the new export number, instead of adding a second row.
void TBaixaTarefa::Imposto(TListaScript &prScript, int prTipoImpressao, int prEmpresa, TDateTime prCompetencia,
                           int prImposto, int prOrdemExportacao, bool prSemMovimento) {
    prScript.Add("update or insert into QRH_TAREFA_BAIXA_IMPOSTO (BDCODEMP, BDCOMPETENCIA, BDCODIMP, BDTIPOIMPRESSAO, "
                 "BDORDEMEXPORTACAO, BDSEMMOVIMENTO) values (?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCOMPETENCIA, "
                 "BDCODIMP)",
                 {Variant(prEmpresa), Variant(prCompetencia), Variant(prImposto), Variant(prTipoImpressao),
                  Variant(prOrdemExportacao), Variant(std::string(prSemMovimento ? "TRUE" : "FALSE"))});
}

std::string TArquivoSefipGerado::GravaRegistrosExportacao() {
    // The key comes from the table's generator before the script, so that every line names its own file
    // even when another user stores a file at the same time.
    const int chave = int(ConexaoAtual()->GenId("GEN_QRH_ARQ_EXP_SEFIP"));
    TListaScript script;
    GetInsertRegistro(script, chave);
    for (const auto &[ordem, r] : wListaRegistros)
        r.GetInsertRegistro(script, chave);
    // The accounting office's task of the tax, written off with the file (the same transaction: an
    // unstored file writes nothing off). Taxes 13 to 16 and 104 have no task.
    const bool semTarefa = (wCodImposto >= 13 && wCodImposto <= 16) || wCodImposto == 104;
    if (!semTarefa) {
        // A set, because a company has many lines and needs one write-off. Lines without a company
        // (code 0) are left out.
        std::set<int> empresas;
        for (const auto &[ordem, r] : wListaRegistros)
            if (r.wCodEmp > 0)
                empresas.insert(r.wCodEmp);
        // The competence is year times 100 plus month, and the task is dated on the first of the
        // month. 202403 gives 1 March 2024; a month 13, as in 202413, is brought down to 12 and
        // gives 1 December 2024.
        const TDateTime comp =
            TDateTime::EncodeDate(wCompetencia / 100, std::min(std::max(wCompetencia % 100, 1), 12), 1);
        for (int e : empresas)
            TBaixaTarefa::Imposto(script, 15, e, comp, wCodImposto, wOrdemExportacao, false);
    }
    const std::string erro = TDAOFactory::Executa_Script(std::move(script));
    // The key is kept only when the script succeeded, so a wChave above 0 means that the file is
    // in the database.
    wChave = erro.empty() ? chave : 0;
    return erro;
}

void TListaArqGerado::AddRegistro(int prCodArq, const std::string &prOrdemArq, int prCodEmp,
                                  const std::string &prRegistro) {
    // Looks the file up without creating it: a line for an unknown number is dropped silently.
    // GetObjArquivo must have made the file before, as pArquivoGerado does for a new key.
    auto it = wListaArquivos.find(prCodArq);
    if (it != wListaArquivos.end())
        it->second->AddRegistro(prRegistro, prOrdemArq, prCodEmp);
}

TArquivoSefipGerado *TListaArqGerado::GetObjArquivo(int prCodigoArquivo) {
    // The index operator creates an empty pointer for a new number, filled just below. The list
    // keeps ownership; callers only borrow the pointer.
    auto &a = wListaArquivos[prCodigoArquivo];
    if (!a)
        a = std::make_unique<TArquivoSefipGerado>();
    return a.get();
}

int TListaArqGerado::GravarArquivos(std::vector<std::string> &prFalhas) {
    if (wListaArquivos.empty())
        return 0;
    // Asked for once, after the empty check, so that an empty list uses up no number and the files
    // of one run share theirs.
    const int ordem = TDataSnapUtil::CriaMetodosClient(*ConexaoAtual())->GetOrdemExportacaoSefip(1);
    for (auto &[numero, arquivo] : wListaArquivos) {
        arquivo->wOrdemExportacao = ordem;
        // Each file has its own transaction, so a failure is noted and the loop goes on. The
        // number is returned even when files failed: the caller has to look at prFalhas.
        const std::string erro = arquivo->GravaRegistrosExportacao();
        if (!erro.empty())
            prFalhas.push_back("Não foi possivel gravar o arquivo exportado! Erro:" + erro);
    }
    return ordem;
}

std::string TControlRegistroGeral::ChaveArquivo(int prContador, int prCodRec, int prEmp,
                                                const std::string &prModalidade, bool prArqPorEmpresas) {
    // Collection code 115, accountant 7 and no modality give "00000115.00000007. ", the blank
    // standing for the modality; split by company 12, "00000012." goes in front. Only the first
    // character of the modality counts.
    return (prArqPorEmpresas ? Zeros(prEmp, 8) + "." : std::string()) + Zeros(prCodRec, 8) + "." +
           Zeros(prContador, 8) + "." + (prModalidade.empty() ? std::string(" ") : prModalidade.substr(0, 1));
}

void TControlRegistroGeral::pArquivoGerado(int prContador, int prCodRec, int prEmp, const std::string &prCNPJCEI,
                                           const std::string &prModalidade, const std::string &,
                                           bool prArqPorEmpresas) {
    // Starts from "everything is new" and takes back what the registry already has. Nothing is
    // entered in FListaArquivos here; pAddArquivo does that, and until then a second new key would
    // get the same number.
    FDeveGerar00 = FDeveGerar10 = FDeveGerar20 = true;
    FCodArquivo = int(FListaArquivos.size()) + 1;
    auto it = FListaArquivos.find(ChaveArquivo(prContador, prCodRec, prEmp, prModalidade, prArqPorEmpresas));
    if (it != FListaArquivos.end()) {
        FCodArquivo = it->second.FArq;
        FDeveGerar00 = false;
        auto emp = it->second.FListaEmpresas.find(Zeros(prEmp, 8));
        if (emp != it->second.FListaEmpresas.end() && emp->second.wCodEmp == prEmp) {
            FDeveGerar10 = false;
            // In a known file and company, only a taker not seen before still needs its block.
            FDeveGerar20 = emp->second.wListaCC.count(Inscricao18(prCNPJCEI)) == 0;
        }
    }
    if (FDeveGerar00) {
        TArquivoSefipGerado *a = FListaArquivosGravar.GetObjArquivo(FCodArquivo);
        // These three values come from the key of the file; the other header values keep their
        // defaults here and have to be filled in before GravarArquivos.
        a->wContador = prContador;
        a->wCodRec = prCodRec;
        a->wModalidade = prModalidade;
    }
}

void TControlRegistroGeral::pAddArquivo(int prCodArq, int prContador, int prCodRec, int prEmp,
                                        const std::string &prCNPJCEI, const std::string &prModalidade,
                                        const std::string &, Currency prBase, Currency prValorFGTS, int prCol,
                                        int prAut, bool prArqPorEmpresas, int prGRRF) {
    const std::string chave = ChaveArquivo(prContador, prCodRec, prEmp, prModalidade, prArqPorEmpresas);
    const std::string chaveEmp = Zeros(prEmp, 8);
    // The flags are those left by the last pArquivoGerado, so this call must follow it for the
    // same worker, with the same key values.
    if (FDeveGerar00 || FDeveGerar10 || FDeveGerar20) {
        TArquivoGerado &a = FListaArquivos[chave];
        if (FDeveGerar00) {
            a.FArq = prCodArq;
            a.FContador = prContador;
            a.FCodRec = prCodRec;
            a.FModalidadeS = prModalidade;
            a.FCodEmp = prArqPorEmpresas ? prEmp : 0;
        }
        TEmpresaGerada &e = a.FListaEmpresas[chaveEmp];
        if (FDeveGerar10)
            e.wCodEmp = prEmp;
        if (FDeveGerar20)
            e.wListaCC.insert(Inscricao18(prCNPJCEI));
    }
    auto a = FListaArquivos.find(chave);
    if (a == FListaArquivos.end())
        return;
    auto e = a->second.FListaEmpresas.find(chaveEmp);
    if (e == a->second.FListaEmpresas.end())
        return;
    // With prGRRF other than 0 the FGTS value stays out of the guide total, but the base is still
    // added.
    if (prGRRF == 0)
        e->second.wValorGuia += prValorFGTS;
    e->second.wBaseGuia += prBase;
    // An employee code takes precedence over a self-employed one. The list is a set, so a worker
    // who comes twice is listed once while his amounts add up.
    if (prCol != 0)
        e->second.pAddCol(prEmp, prCol);
    else
        e->second.pAddAut(prEmp, prAut);
}

void TControlRegistroGeral::AddRegistroGravar(const std::string &prOrdemArq, const std::string &prRegistro,
                                              int prCodEmp) {
    // The line goes to the file chosen by the last pArquivoGerado, so lines must be added before
    // moving on to the next worker's file.
    FListaArquivosGravar.AddRegistro(FCodArquivo, prOrdemArq, prCodEmp, prRegistro);
}

} // namespace folha
