/*
 * Implements small holders that a payroll calculation fills and reads back: sums of statutory
 * bases, credit instalments, allocation history, table descriptions, checks for library files and
 * lists of details. The instalment and allocation collections build a text key, look it up in a
 * TListaOrdenada and create the entry only when it is missing, so a repeated request answers the
 * same object. Instalments take two passes: both lists are filled first, then AtribuiAcumulado
 * subtracts one from the other. The lists own their entries and the pointers returned are only
 * borrowed.
 */
#include "foundation/uClasses_Folha.h"

#include "foundation/uString_JOV.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace folha {

// Must throw on every path: it is declared noreturn, and TListaOrdenada::Check has no other guard
// before it returns the index.
void ErroIndiceLista(int prIndex) {
    throw EInternalError("List index out of bounds (" + std::to_string(prIndex) + ")");
}

// --- TBasesFolha ---------------------------------------------------------------------------------

Currency TBasesFolha::SumBasesINSS(bool prSomaFeriasFolha) const {
    // With bases of 3000 for the month, 1000 for the 13th and 500 for vacation in the payroll, the
    // answer is 4000, or 4500 when vacation is asked for. SumValoresINSS has no such choice, so
    // pass true when the two sums must cover the same parts.
    Currency r = FBaseINSSN + FBaseINSS13;
    if (prSomaFeriasFolha)
        r += FBaseINSSFeFol;
    return r;
}

Currency TBasesFolha::SumValoresINSS() const { return FValorINSSN + FValorINSSFeFol + FValorINSS13; }
// Vacation enters twice on purpose of the fields: FBaseFGTSFer and FBaseFGTSFeFol are separate
// amounts, and both count.
Currency TBasesFolha::SumBasesFGTS() const { return FBaseFGTSN + FBaseFGTSFer + FBaseFGTS13 + FBaseFGTSFeFol; }
Currency TBasesFolha::SumValoresFGTS() const { return FValorFGTSN + FValorFGTSFer + FValorFGTS13 + FValorFGTSFeFol; }
Currency TBasesFolha::SumBasesIR() const { return FBaseIRN + FBaseIRFer + FBaseIR13 + FBaseIROut; }
Currency TBasesFolha::SumValoresIR() const { return FValorIRN + FValorIRFer + FValorIR13; }

// --- worker-credit instalments -------------------------------------------------------------------

void TContratoParcelaCT::DiminuiValor(const TContratoParcelaCT &prOutro) {
    // 300 less 120 leaves 180, while 100 less 130 would be -30 and becomes 0. The 30 left over is
    // dropped and not carried to another instalment.
    FValorParc = FValorParc - prOutro.FValorParc;
    if (FValorParc < Currency())
        FValorParc = Currency();
}

void TContratoParcelaCT::Assign(const TContratoParcelaCT &prOutro) { *this = prOutro; }

std::string TListaContratoParcelaCT::GetChaveBusca(int prCodParc, int prParcela) {
    // Zero-filling makes text order agree with numeric order for codes of up to six digits: 000002
    // sorts before 000010, while plain "10" would sort before "2".
    auto campo = [](int n) { return TString_JOV::GetPreencheEsquerda(Trim(std::to_string(n)), 6, '0'); };
    return "CT_" + campo(prCodParc) + "_" + campo(prParcela);
}

namespace uclasses_folha {

TContratoParcelaCT *Obtem(TListaOrdenada<TContratoParcelaCT> &lista, const std::string &chave, int cod, int parcela) {
    if (auto *p = lista.Find(chave))
        return p;
    auto novo = std::make_unique<TContratoParcelaCT>();
    novo->FCodParc = cod;
    novo->FParcelaPI = parcela;
    // Taken before the move empties novo. It stays valid when later insertions shift the list,
    // because the vector moves the owning pointers and not the entries.
    auto *r = novo.get();
    // The result needs no test, since Find has just shown that the key is absent. The entry starts
    // with value and reference 0, which the caller fills in.
    lista.Insert(chave, std::move(novo));
    return r;
}

} // namespace uclasses_folha

TContratoParcelaCT *TListaContratoParcelaCT::GetContratoPacela(int prCodParc, int prParcela) {
    return uclasses_folha::Obtem(FLista, GetChaveBusca(prCodParc, prParcela), prCodParc, prParcela);
}

TContratoParcelaCT *TListaContratoParcelaCT::GetContratoPacelaAcumula(int prCodParc, int prParcela) {
    // Uses the same key as GetContratoPacela but in the other list; AtribuiAcumulado pairs the two
    // entries through it.
    return uclasses_folha::Obtem(FListaAcumula, GetChaveBusca(prCodParc, prParcela), prCodParc, prParcela);
}

// Run it once per filling: the accumulated list is left as it was, so a second call subtracts
// again. An instalment of 100 with 30 accumulated becomes 70, then 40.
void TListaContratoParcelaCT::AtribuiAcumulado() {
    // Paired by the list key, not by the entry's fields: an entry filled through Assign may carry
    // other codes than the key it was created under.
    for (int i = 0; i < FListaAcumula.Count(); ++i) {
        const TContratoParcelaCT &acumulado = *FListaAcumula.At(i);
        // An accumulated key without an instalment gets a new one here, which stays at 0 after the
        // subtraction unless the accumulated value is negative, and then shows as a row in Linhas.
        uclasses_folha::Obtem(FLista, FListaAcumula.Key(i), acumulado.FCodParc, acumulado.FParcelaPI)
            ->DiminuiValor(acumulado);
    }
}

void TListaContratoParcelaCT::Clear() {
    // Both lists go together; accumulated amounts left behind would reduce the instalments of the
    // next filling.
    FLista.Clear();
    FListaAcumula.Clear();
}

std::vector<std::string> TListaContratoParcelaCT::Linhas() const {
    using S = TString_JOV;
    // The columns are 6, 12, 11 and 13 characters wide with five blanks between them. The rows
    // below pad to the same widths, so titles and rows have to change together.
    std::vector<std::string> linhas{"Código     Parcelamento     Competência     Valor Parcela",
                                    "------     ------------     -----------     -------------"};
    const std::string cinco(5, ' ');
    for (int i = 0; i < FLista.Count(); ++i) {
        const TContratoParcelaCT &p = *FLista.At(i);
        // Splits YYYYMM: 202403 gives month 3 and year 2024, shown as 03/2024.
        std::string competencia = StrZero(p.FReferencia % 100, 2) + "/" + StrZero(p.FReferencia / 100, 4);
        linhas.push_back(S::GetPreencheEsquerda(std::to_string(p.FCodParc), 6) + cinco +
                         S::GetPreencheEsquerda(std::to_string(p.FParcelaPI), 12) + cinco +
                         S::GetPreencheEsquerda(competencia, 11) + cinco +
                         S::GetPreencheEsquerda(Trim(S::GetMascara(p.FValorParc, 13, 2)), 13));
    }
    return linhas;
}

void TListaContratoParcelaCT::SaveToFile(const std::string &prArquivo) const {
    if (prArquivo.empty())
        return;
    // An existing file is overwritten, and binary mode keeps the line ends as a bare line feed. If
    // the file can't be opened, the writes do nothing and no exception is raised.
    std::ofstream f(prArquivo, std::ios::binary | std::ios::trunc);
    for (const auto &l : Linhas())
        f << l << '\n';
}

// --- TInfoParcelamentoCalculo --------------------------------------------------------------------

TInfoParcelamentoCalculoItems *TInfoParcelamentoCalculo::Add(const std::string &prChave) {
    auto novo = std::make_unique<TInfoParcelamentoCalculoItems>();
    auto *r = novo.get();
    // Insert would free an item whose key is present and leave r dangling, hence the test first.
    // What the caller writes into an item kept aside does not show in Count or GetItem.
    if (FListaItems.IndexOf(prChave) >= 0)
        FForaDaLista.push_back(std::move(novo)); // kept here so that it is freed with the object
    else
        FListaItems.Insert(prChave, std::move(novo));
    return r;
}

void TInfoParcelamentoCalculo::Clear() {
    FListaItems.Clear();
    // Items kept aside are freed here as well, so no pointer answered by Add may be used after
    // this.
    FForaDaLista.clear();
    FMaximoPossivel = Currency();
    FDescricaoDesc.clear();
}

// --- allocation history --------------------------------------------------------------------------

std::string THistAlocacao_Col::Chave(TDateTime prDataIni, TDateTime prHoraIni) {
    // Year first and fixed widths make the key order chronological, as in 2024/03/05.08:30.
    // Seconds are left out, so starts within the same minute share one entry, which keeps the time
    // of the first.
    return FormatDateTime("yyyy/mm/dd", prDataIni) + "." + FormatDateTime("hh:nn", prHoraIni);
}

THistAlocacao_Reg *THistAlocacao_Col::Add(TDateTime prDataIni, TDateTime prHoraIni) {
    std::string chave = Chave(prDataIni, prHoraIni);
    if (auto *r = FListaAloc.Find(chave))
        return r;
    auto novo = std::make_unique<THistAlocacao_Reg>();
    novo->FDataIni = prDataIni;
    novo->FHoraIni = prHoraIni;
    auto *r = novo.get();
    FListaAloc.Insert(chave, std::move(novo));
    return r;
}

THistAlocacao_Col *THistAlocacao_CC::Add(int prCodEmp, int prCodCol, TDateTime prDataIni, TDateTime prHoraIni) {
    // The dot keeps pairs apart: company 1 with employee 12 and company 11 with employee 2 would
    // both read 112 without it. The numbers are not padded, so 1.10 comes before 1.2 in the list.
    std::string chave = std::to_string(prCodEmp) + "." + std::to_string(prCodCol);
    auto *col = FListaCol.Find(chave);
    if (!col) {
        auto novo = std::make_unique<THistAlocacao_Col>();
        novo->FCodEmp = prCodEmp;
        novo->FCodCol = prCodCol;
        col = novo.get();
        FListaCol.Insert(chave, std::move(novo));
    }
    // Done for a found employee as well as a new one; a start already recorded adds nothing.
    col->Add(prDataIni, prHoraIni);
    return col;
}

THistAlocacao_CC *THistAlocacao::Add(int prPlanoCC, int prCodCC, int prCodEmp, int prCodCol, TDateTime prDataIni,
                                     TDateTime prHoraIni) {
    std::string chave = std::to_string(prPlanoCC) + "." + std::to_string(prCodCC);
    auto *cc = FListaCC.Find(chave);
    if (!cc) {
        auto novo = std::make_unique<THistAlocacao_CC>();
        novo->FPlanoCC = prPlanoCC;
        novo->FCodCC = prCodCC;
        cc = novo.get();
        FListaCC.Insert(chave, std::move(novo));
    }
    // Passes the rest down: the cost centre finds or creates the employee, who in turn finds or
    // creates the allocation.
    cc->Add(prCodEmp, prCodCol, prDataIni, prHoraIni);
    return cc;
}

// --- table descriptions --------------------------------------------------------------------------

std::string TNomeTabelas_JOV::Nome(const std::string &prTabela) const { return prTabela; }

namespace uclasses_folha {

// Names must be written here in capitals and without outer blanks, because Nome compares them with
// a trimmed, upper-cased text. Several tables may share a description.
const std::pair<const char *, const char *> NomesTabelas[] = {
    {"QRHF_TABELAS_TINSSFAIXAS", "Tabela de INSS"},
    {"QRHF_TABELAS_TINSSDADOS", "Tabela de INSS"},
    {"QRHF_TABELAS_TIRFAIXAS", "Tabela de IR"},
    {"QRHF_TABELAS_TIRDADOS", "Tabela de IR"},
    {"QRHF_TABELAS_TCONTRSIND", "Tabela de contribuição sindical"},
    {"QRHF_TABELAS_TCONTRSINDFAIX", "Tabela de contribuição sindical"},
    {"QRHF_TABELAS_TSALFAM", "Tabela de salário família"},
    {"QRHF_TABELAS_TSALFAMFAIXAS", "Tabela de salário família"},
    {"QRHF_TABELAS_TSALMIN", "Tabela de salário mínimo"},
    {"QRHF_BASE_TVNSIND", "Lançamento de verbas NÃO para sindicato dos colaboradores"},
    {"QRHF_BASE_TVSSIND", "Lançamento de verbas SIM para sindicato dos colaboradores"},
    {"QRHF_CUSTOS_TVNCUSTO", "Lançamento de verbas NÃO para tomadores"},
    {"QRHF_CUSTOS_TVSCUSTO", "Lançamento de verbas SIM para tomadores"},
    {"QRHF_BASE_TVNPRES", "Lançamento de verbas NÃO para preparação de rescisões"},
    {"QRHF_BASE_TVSPRES", "Lançamento de verbas SIM para preparação de rescisões"},
    {"QRHF_FUNCOES_TVNFUC", "Lançamento de verbas NÃO para funções"},
    {"QRHF_FUNCOES_TVSFUC", "Lançamento de verbas SIM para funcções"},
    {"QRHF_EMP_TFICHAHE", "Ficha financeira de horas extras"},
    {"QRHF_EMP_TFICHAHN", "Ficha financeira de horas normais"},
    {"QRHF_EMP_TFICHARV", "Ficha financeira de rendimentos variáveis"},
    {"QRHF_EMP_TFICHAFGTS", "Ficha financeira de ^FGTS"},
    {"QRHF_EMP_TFICHARAIS", "Ficha financeira de ^Rais"},
    {"QRHF_EMP_TFICHAINSS", "Ficha financeira de ^INSS"},
    {"QRHF_EMP_TFICHAIR", "Ficha financeira de ^IR"},
    {"QRHF_EMP_TVERBAFN", "Cálculo de folha normal"},
    {"QRHF_EMP_TPREPFN", "Lançamento de histórico do colaborador"},
    {"QRHF_EMP_TVERBAPREPFN", "Lançamento de histórico do colaborador"},
    {"QRHF_EMP_TVERBAFC", "Cálculo de folha complementar"},
    {"QRHF_EMP_TVERBAFCTOMADOR", "Cálculo de folha complementar"},
    {"QRHF_EMP_TVERBAA13", "Cálculo de adiantamento de 13º salário"},
    {"QRHF_EMP_TVERBA13", "Cálculo de 13º salário"},
    {"QRHF_EMP_TVERBAC13", "Cálculo de complemento de 13º salário"},
    {"QRHF_EMP_TVERBAAD", "Cálculo de adiantamento salarial"},
    {"QRHF_EMP_TNFCONT", "Lançamento de notas fiscais para contratantes"},
    {"QRHF_EMP_TNFCOOP", "Lançamento de notas fiscais para cooperativas"},
    {"QRHF_EMP_TNFPRODRURAL", "Lançamento de notas fiscais para produtor rural"},
    {"QRHF_EMP_TNOTASFISCAIS", "Lançamento de notas fiscais"},
    {"QRHF_EMP_TCOMPGPS", "Lançamento de compensação para ^GPS"},
    {"QRHF_EMP_THIST_FOLHACOMP", "Histórico de folha complementar"},
    {"QRHF_EMP_TVERBAFE", "Cálculo de férias"},
    {"QRHF_EMP_TARREDONDAMENTOS", "Tabela de arredondamentos"},
    {"QRHF_EMP_TESTOUROS", "Tabela de estouros"},
    {"QRHF_EMP_TFOLHATOMADOR", "Cálculo de folha normal"},
    {"QRHF_EMP_TVERBATOMADOR", "Cálculo de folha normal"},
    {"QRHF_EMP_TPROVISAO13", "Provisão de 13º salário"},
    {"QRHF_EMP_TPROVISAOFERIAS", "Provisão de férias"},
    {"QRHF_EMP_THISTORICOGPS", "Histórico de ^GPS"},
    {"QRHF_EMP_THISTCOMP", "Histórico de compensação da ^GPS"},
    {"QRHF_EMP_THISTNF", "Histórico de notas fiscais"},
    {"QRHF_EMP_THIST_FN", "Histórico de folha normal"},
    {"QRHF_EMP_THIST_FT", "Detalhe do cálculo de folha normal"},
};

} // namespace uclasses_folha

std::string TNomeTabelas_Folha::Nome(const std::string &prTabela) const {
    // " qrhf_emp_tverbafe " is found as QRHF_EMP_TVERBAFE and answers "Cálculo de férias".
    std::string tabela = UpperCase(Trim(prTabela));
    for (const auto &[nome, descricao] : uclasses_folha::NomesTabelas)
        if (tabela == nome)
            return descricao;
    // The name goes on as it was received, and the inherited method answers it unchanged, so an
    // unknown table keeps its own case and blanks.
    return TNomeTabelas_RH::Nome(prTabela);
}

// --- resource libraries --------------------------------------------------------------------------

std::string TDllImagens_Padrao_JOV::PastaExecutavel() {
    std::error_code ec;
    // This link is how Linux exposes the path of the running program. With the error code a failed
    // read gives an empty text instead of an exception, and the library folder then becomes "Dll"
    // relative to the current directory.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

bool TDllImagens_Padrao_JOV::LoadDll() {
    std::error_code ec;
    // Only checks that a regular file exists at that path; nothing is loaded. A failed check,
    // including one that ends in an error, gives false.
    FDllHandle = std::filesystem::is_regular_file(std::filesystem::path(FDllPath) / FDllName, ec);
    return FDllHandle;
}

TDllImages_Folha::TDllImages_Folha() {
    // Name and folder have to be set before LoadDll, which joins them into the path it checks.
    FDllName = "DllFolha.dll";
    FDllPath = (std::filesystem::path(PastaExecutavel()) / "Dll").string();
    LoadDll();
}

TDllImages_Folha *TDllImages_Folha::DllImagens() {
    // Built on the first call, and the language makes that safe across threads. The file is looked
    // for only then, so one that appears later needs another LoadDll.
    static TDllImages_Folha instancia;
    return &instancia;
}

TDllReport_Folha::TDllReport_Folha() {
    // Checked apart from the image library, so either one may be found without the other.
    FDllName = "DllReportFolha.dll";
    FDllPath = (std::filesystem::path(PastaExecutavel()) / "Dll").string();
    LoadDll();
}

TDllReport_Folha *TDllReport_Folha::DllReport() {
    static TDllReport_Folha instancia;
    return &instancia;
}

// --- lists of details ----------------------------------------------------------------------------

TItensDetalheDAO *TListaDetalheDAO::Add(std::unique_ptr<TItensDetalheDAO> prItem) {
    FItens.push_back(std::move(prItem));
    // Read back from the list because prItem is null after the move.
    return FItens.back().get();
}

TItensDetalheDAO *TListaDetalheDAO::GetItem(int prIndex) const {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("List index is out of bound. (TListaDetalheDAO.GetItem)");
    return FItens[size_t(prIndex)].get();
}

void TListaDetalheDAO::SetItem(int prIndex, std::unique_ptr<TItensDetalheDAO> prItem) {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("List index is out of bound. (TListaDetalheDAO.SetItem)");
    // The former item is destroyed here, so pointers to it obtained from Add or GetItem end with
    // this call.
    FItens[size_t(prIndex)] = std::move(prItem);
}

// Leaves the list untouched, hence const: an item never handed to AddObj is destroyed together
// with the returned pointer.
std::unique_ptr<TItemTPCCDetCalc> TListaDetCalc::Add(int prCodCentro, int prCodTPCC) const {
    return std::make_unique<TItemTPCCDetCalc>(prCodCentro, prCodTPCC);
}

int TListaDetCalc::AddObj(std::unique_ptr<TItemTPCCDetCalc> prItem) {
    // Cost centres are not compared, so the same pair can be stored twice; GetCentroTPCC then
    // answers the earlier one and the other is reached by position.
    FItens.push_back(std::move(prItem));
    return Count() - 1;
}

TItemTPCCDetCalc *TListaDetCalc::GetItem(int prIndex) const {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("List index is out of bound (TListaDetCalc.GetItem)");
    return FItens[size_t(prIndex)].get();
}

void TListaDetCalc::SetItem(int prIndex, std::unique_ptr<TItemTPCCDetCalc> prItem) {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("List index is out of bound (TListaDetCalc.SetItem)");
    // The item must not be null, since GetCentroTPCC reads the codes of each one it passes.
    FItens[size_t(prIndex)] = std::move(prItem);
}

TItemTPCCDetCalc *TListaDetCalc::GetCentroTPCC(int prCodCentro, int prCodTPCC) const {
    for (const auto &i : FItens)
        if (i->FCodCentro == prCodCentro && i->FCodTPCC == prCodTPCC)
            return i.get();
    return nullptr;
}

} // namespace folha
