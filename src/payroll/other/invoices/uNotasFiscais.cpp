/*
 * Registers, lists, deletes and reports the three kinds of payroll invoice: rural production,
 * individual contributor and cooperative. A new invoice passes the shared checks first, then those
 * of its kind, and only then takes a key and is written through that kind's manager between
 * PrepareGravacao and its commit. Bad input is refused by raising EDadosInvalidos with a text for
 * the user, before anything is written. Reading goes the other way: a manager loads the rows, and
 * they are copied by column name into plain records that outlive it.
 */
#include "payroll/other/invoices/uNotasFiscais.h"

#include "payroll/other/invoices/uLancamentoNFContDBMGR.h"
#include "payroll/other/invoices/uLancamentoNFCoopDBMGR.h"
#include "payroll/other/invoices/uLancamentoNFProdRuralDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <memory>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

// The result of Parse is dereferenced without a test, so the text must be a valid number; the
// callers here pass constants.
Currency Percentual(const std::string &texto) { return *Currency::Parse(texto); }

// Characters of a UTF-8 text (the columns count characters, not bytes).
size_t Utf8Length(const std::string &s) {
    // Continuation bytes have the form 10xxxxxx and are skipped. "São" takes four bytes, one of
    // them a continuation, and counts as 3.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The session's month, which the registration view reads, set for the invoice's month while it is checked.
class CompetenciaDaSessao {
public:
    // The old month is read in the initialiser list, before the body overwrites it; the other
    // order would restore the new month.
    CompetenciaDaSessao(TConexao &con, int ref) : con_(con), anterior_(con.GetContext("W_ANOMES")) {
        con_.SetContext("W_ANOMES", Variant(ref));
    }
    // Runs also when the query in the scope throws, so the session does not keep the invoice's
    // month.
    ~CompetenciaDaSessao() {
        // An exception leaving a destructor would end the program, so a failed restore is
        // swallowed.
        try {
            con_.SetContext("W_ANOMES", anterior_);
        } catch (...) {
        }
    }

private:
    // Held by reference: the connection must outlive this object.
    TConexao &con_;
    Variant anterior_;
};

// True when the query gives at least one row; the values go in as parameters, not in the text.
bool Existe(TConexao &con, const std::string &sql, const std::vector<Variant> &params) {
    return !con.Query(sql, params).rows.empty();
}

// A rate not given passes, and both limits are allowed. Zero is a given rate, not a missing one.
void ConfereTaxa(const std::optional<Currency> &v, const char *opcao) {
    if (v && (*v < Currency() || *v > Currency::FromUnits(100)))
        throw EDadosInvalidos(std::string("A taxa de ") + opcao + " deve estar entre 0 e 100 (%)");
}

// The cost-centre plan of the company in the month (1 when the company has none).
int PlanoDeCentros(TConexao &con, int emp, int ref) {
    // The plan in force is the latest one not after the invoice's month. With rows of 202301 and
    // 202506, an invoice of 202412 takes the first and one of 202602 the second.
    const auto r = con.Query("select first 1 BDCODCENTRO from QRH_BASE_TEMPVINC where BDCODEMP = ? and BDREFEMP <= ? "
                             "order by BDREFEMP desc",
                             {Variant(emp), Variant(ref)});
    if (r.rows.empty() || r.rows[0][0].IsNull())
        return 1;
    return r.rows[0][0].AsInteger();
}

// The checks every kind shares: company, month, number, value, issue date, contributor and cost centre.
void ConfereComum(TConexao &con, const TNovaNotaFiscal &n) {
    // A code of zero or less is refused without a query.
    if (n.CodEmp <= 0 || !Existe(con, "select BDCODEMP from TEMPRESAS where BDCODEMP = ?", {Variant(n.CodEmp)}))
        throw EDadosInvalidos("A empresa " + S(n.CodEmp) + " não está cadastrada");
    // Splits AAAAMM: 202602 gives year 2026 and month 2, while 202613 gives month 13 and is
    // refused.
    const int ano = n.Referencia / 100, mes = n.Referencia % 100;
    if (ano < 1900 || ano > 2999 || mes < 1 || mes > 12)
        throw EDadosInvalidos("Competência inválida: " + S(n.Referencia) + " (use AAAAMM, por exemplo 202602)");
    // Comes before the length checks, because counting characters by their lead bytes means
    // something only in valid UTF-8.
    if (!ValidUtf8(n.Numero) || !ValidUtf8(n.Serie))
        throw EDadosInvalidos("O número e a série da nota fiscal devem ser texto UTF-8");
    if (Trim(n.Numero).empty())
        throw EDadosInvalidos("Informe o número da nota fiscal (--numero)");
    // Measured after trimming, as the trimmed text is what gets stored.
    if (Utf8Length(Trim(n.Numero)) > 20)
        throw EDadosInvalidos("O número da nota fiscal tem mais de 20 caracteres: \"" + n.Numero + "\"");
    if (Utf8Length(Trim(n.Serie)) > 10)
        throw EDadosInvalidos("A série da nota fiscal tem mais de 10 caracteres: \"" + n.Serie + "\"");
    if (n.Valor <= Currency())
        throw EDadosInvalidos("O valor da nota fiscal (--valor) deve ser maior que zero");
    // Zero means no contributor was given and passes here. Whether one is needed depends on the
    // kind: the contributor's invoice demands it, the cooperative's refuses it and the rural entry
    // accepts both.
    if (n.CodTer != 0 &&
        (n.CodTer < 0 || !Existe(con, "select BDCODTER from TTERCEIRO where BDCODTER = ?", {Variant(n.CodTer)})))
        throw EDadosInvalidos("O terceiro " + S(n.CodTer) + " não está cadastrado");
    ConfereTaxa(n.PercFpas, "--fpas");
    ConfereTaxa(n.PercRat, "--rat");
    ConfereTaxa(n.PercTerc, "--terceiros");
    ConfereTaxa(n.PercRet, "--retencao");
}

// Returns the invoice's cost centre once checked, or 0 for none. The plan is handed back through
// prPlano in both cases, but the callers store it only together with a centre.
int CentroConferido(TConexao &con, const TNovaNotaFiscal &n, int &prPlano) {
    prPlano = PlanoDeCentros(con, n.CodEmp, n.Referencia);
    if (n.CodTpcc == 0)
        return 0;
    // The same centre code may stand in several plans, so it is looked up in the company's plan of
    // that month.
    if (!Existe(con, "select BDCODTPCC from CENTROS_TPCC where BDCODCENTRO = ? and BDCODTPCC = ?",
                {Variant(prPlano), Variant(n.CodTpcc)}))
        throw EDadosInvalidos("O centro de custo " + S(n.CodTpcc) + " não está cadastrado no plano " + S(prPlano) +
                              " da empresa " + S(n.CodEmp));
    return n.CodTpcc;
}

// The records use 0 for "not given", while the database keeps null.
Variant NuloSeZero(int v) { return v == 0 ? Variant() : Variant(v); }

// Writes the month's rural entry and returns its key. Options of the other kinds are refused
// instead of ignored, so the user learns that they would have had no effect.
int GravaProdutorRural(TConexao &con, const TNovaNotaFiscal &n) {
    if (n.CodTpcc != 0)
        throw EDadosInvalidos("O lançamento de produtor rural não tem centro de custo (--centro)");
    if (n.PercRet)
        throw EDadosInvalidos("--retencao vale só para a nota de cooperativa");
    if (n.CodAquiRur != 0 &&
        !Existe(con, "select BDCODAQUIRUR from TAQUISICAO_RURAL where BDCODAQUIRUR = ?", {Variant(n.CodAquiRur)}))
        throw EDadosInvalidos("A aquisição rural " + S(n.CodAquiRur) + " não está cadastrada");
    std::unique_ptr<TLancamentoNFProdRuralMGR> mgr(TLancamentoNFProdRuralMGR::CreateMgr(nullptr, true));
    // The null key says the entry is new, so any stored entry of the month blocks it. The query
    // after it only fetches that entry's key for the message.
    if (mgr->ExisteUnique(Variant(n.CodEmp), Variant(n.Referencia), Variant())) {
        const auto r = con.Query("select BDCHAVE from QRHF_EMP_TNFPRODRURAL where BDCODEMP = ? and BDREFNF = ?",
                                 {Variant(n.CodEmp), Variant(n.Referencia)});
        throw EDadosInvalidos("Já existe o lançamento de produtor rural da empresa " + S(n.CodEmp) + " em " +
                              MesAnoTexto(n.Referencia) + " (chave " + r.rows.at(0).at(0).AsString() +
                              "): a empresa tem um só por mês");
    }
    int tipoNF = 1;
    {
        // The inner block limits the changed session month to this one query: the old month is
        // back before the rates are chosen and the entry is written.
        const CompetenciaDaSessao mes(con, n.Referencia);
        tipoNF = con.Query("select FN_TIPONF_PRODUTOR(?) from rdb$database", {NuloSeZero(n.CodTer)})
                     .rows.at(0)
                     .at(0)
                     .AsInteger();
    }
    // The rates the law sets for the kind stand where the clerk gave none; the rates of the law kept here
    // are those in force from 2018 on, so an earlier month needs them all.
    if ((!n.PercFpas || !n.PercRat || !n.PercTerc) && n.Referencia < 201801)
        throw EDadosInvalidos("Informe --fpas, --rat e --terceiros para " + MesAnoTexto(n.Referencia) +
                              ": as taxas da lei guardadas valem a partir de 01/2018");
    // Supplies only the rates left out. For kind 0 with --fpas 1.3 alone, the entry gets 1.3, 0.1
    // and 0.2.
    const TAliquotasFunrural lei = AliquotasFunrural(tipoNF);
    // Taken after all the checks, so a refused entry uses up no key.
    const int chave = mgr->GetCHAVE_Servidor(n.CodEmp, 1);
    // Must come before Append; the commit that closes the sequence follows Post.
    mgr->PrepareGravacao();
    mgr->Append();
    mgr->SetCHAVE(chave);
    mgr->SetCODEMP(n.CodEmp);
    mgr->SetREFNF(n.Referencia);
    mgr->SetNOTAFISCAL(Trim(n.Numero));
    if (!Trim(n.Serie).empty())
        mgr->SetSERIENF(Trim(n.Serie));
    mgr->SetTIPONF(tipoNF);
    // A code given by the user wins. Without one, only kind 0 gets a default, and kind 1 leaves
    // the column unset.
    if (n.CodAquiRur != 0)
        mgr->SetCODAQUIRUR(n.CodAquiRur);
    else if (tipoNF == 0)
        mgr->SetCODAQUIRUR(1); // the purchase from individual producers in general
    mgr->SetDESCNF(tipoNF == 0 ? TLancamentoNFProdRuralMGR::GetMsgNFProdRuralPF()
                               : TLancamentoNFProdRuralMGR::GetMsgNFProdRuralPJ());
    if (!n.Emissao.IsNull())
        mgr->SetEMISAONF(n.Emissao);
    // value_or looks at whether a rate was given, not at its size, so an explicit 0 is stored as
    // 0.
    mgr->SetPERCFPASNF(n.PercFpas.value_or(lei.Fpas));
    mgr->SetPERCRAT(n.PercRat.value_or(lei.Rat));
    mgr->SetVALNF(n.Valor);
    // These two columns are not in the manager's column list, so they have no setter and are
    // reached by name.
    mgr->FieldByName("BDCODTER").SetValue(NuloSeZero(n.CodTer));
    mgr->FieldByName("BDPERCTERC").SetValue(Variant(n.PercTerc.value_or(lei.Terc)));
    mgr->Post();
    mgr->CommitNFProdRural();
    return chave;
}

// Writes an individual contributor's invoice and returns its key. Unlike the rural entry, a month
// may hold many, told apart by number, contributor and cost centre.
int GravaContribuinte(TConexao &con, const TNovaNotaFiscal &n) {
    if (n.CodTer == 0)
        throw EDadosInvalidos("Informe o contribuinte da nota (--terceiro)");
    if (n.PercFpas || n.PercRat || n.PercTerc || n.PercRet || n.CodAquiRur != 0)
        throw EDadosInvalidos("--fpas, --rat, --terceiros, --aquisicao e --retencao não valem para a nota de "
                              "contribuinte");
    if (!Trim(n.Serie).empty())
        throw EDadosInvalidos("A nota de contribuinte não guarda série (--serie)");
    int plano = 0;
    const int tpcc = CentroConferido(con, n, plano);
    std::unique_ptr<TLancamentoNFContMGR> mgr(TLancamentoNFContMGR::CreateMgr(nullptr, true));
    // The kind tested, 0, must stay equal to the one stored by SetTIPONF below, or repeated
    // invoices would no longer be found. The number is trimmed here as it is when stored.
    if (mgr->ExisteUnique(n.CodEmp, n.Referencia, Variant(Trim(n.Numero)), Variant(0), Variant(n.CodTer),
                          NuloSeZero(tpcc == 0 ? 0 : plano), NuloSeZero(tpcc), Variant()))
        throw EDadosInvalidos("A nota fiscal " + Trim(n.Numero) + " do contribuinte " + S(n.CodTer) +
                              (tpcc ? " no centro de custo " + S(tpcc) : std::string()) +
                              " já foi lançada na empresa " + S(n.CodEmp) + " em " + MesAnoTexto(n.Referencia));
    // The key comes from the table's own generator, after the duplicate check.
    const int chave = static_cast<int>(con.GenId("GEN_QRHF_EMP_TNFCONT"));
    mgr->PrepareGravacao();
    mgr->Append();
    mgr->SetCHAVE(chave);
    mgr->SetCODEMP(n.CodEmp);
    mgr->SetREFNF(n.Referencia);
    mgr->SetNOTAFISCAL(Trim(n.Numero));
    mgr->SetTIPONF(0);
    mgr->SetCODTER(n.CodTer);
    // Plan and centre are stored together or not at all; rows left without a centre are the ones
    // ExisteUnique finds with "is null".
    if (tpcc) {
        mgr->SetCODCENTRO(plano);
        mgr->SetCODTPCC(tpcc);
    }
    if (!n.Emissao.IsNull())
        mgr->SetDATAEMINF(n.Emissao);
    mgr->SetVALNF(n.Valor);
    mgr->Post();
    mgr->CommitNFCont();
    return chave;
}

// Writes a cooperative's invoice, with the percentage withheld and the net value, and returns its
// key. The invoice names no contributor, so its number and cost centre alone tell it apart within
// the month.
int GravaCooperativa(TConexao &con, const TNovaNotaFiscal &n) {
    if (n.CodTer != 0)
        throw EDadosInvalidos("A nota de cooperativa não tem terceiro (--terceiro)");
    if (n.PercFpas || n.PercRat || n.PercTerc || n.CodAquiRur != 0)
        throw EDadosInvalidos("--fpas, --rat, --terceiros e --aquisicao valem só para o lançamento de produtor rural");
    if (!Trim(n.Serie).empty())
        throw EDadosInvalidos("A nota de cooperativa não guarda série (--serie)");
    int plano = 0;
    const int tpcc = CentroConferido(con, n, plano);
    std::unique_ptr<TLancamentoNFCoopMGR> mgr(TLancamentoNFCoopMGR::CreateMgr(nullptr, true));
    if (mgr->ExisteUnique(n.CodEmp, n.Referencia, Variant(Trim(n.Numero)), NuloSeZero(tpcc), Variant()))
        throw EDadosInvalidos("A nota fiscal " + Trim(n.Numero) + " da cooperativa" +
                              (tpcc ? " no centro de custo " + S(tpcc) : std::string()) +
                              " já foi lançada na empresa " + S(n.CodEmp) + " em " + MesAnoTexto(n.Referencia));
    // Without --retencao nothing is withheld and the net equals the value. For 333.33 at 11 %, the
    // product 36.6663 rounds to 36.67 and the net is 296.66.
    const Currency ret = n.PercRet.value_or(Currency());
    // The amount withheld is the value times the percentage, to the cent; the net is what is left.
    const Currency retido = Arredonda(n.Valor * ret / Currency::FromUnits(100), 2);
    const int chave = static_cast<int>(con.GenId("GEN_QRHF_EMP_TNFCOOP"));
    mgr->PrepareGravacao();
    mgr->Append();
    mgr->SetCHAVE(chave);
    mgr->SetCODEMP(n.CodEmp);
    mgr->SetREFNF(n.Referencia);
    mgr->SetNOTAFISCAL(Trim(n.Numero));
    if (tpcc) {
        mgr->SetCODCENTRO(plano);
        mgr->SetCODTPCC(tpcc);
    }
    if (!n.Emissao.IsNull())
        mgr->SetDATAEMINF(n.Emissao);
    mgr->SetVALNF(n.Valor);
    mgr->SetPERCRETNF(ret);
    // Subtracting the rounded amount, instead of rounding the net on its own, makes the two parts
    // add up to the value exactly.
    mgr->SetVALLIQNF(n.Valor - retido);
    mgr->Post();
    mgr->CommitNFCoop();
    return chave;
}

// This reader and the three after it look a column up by name and give an empty value when the
// query did not select it. That lets one loop read consultations with different columns.
int Inteiro(TDAOFactory &d, const char *c) {
    const int i = d.FindField(c);
    return i < 0 || d.Fields(i).IsNull() ? 0 : d.Fields(i).AsInteger();
}
std::string Texto(TDAOFactory &d, const char *c) {
    const int i = d.FindField(c);
    return i < 0 ? std::string() : d.Fields(i).AsString();
}
Currency Dinheiro(TDAOFactory &d, const char *c) {
    const int i = d.FindField(c);
    return i < 0 || d.Fields(i).IsNull() ? Currency() : d.Fields(i).AsCurrency();
}
TDateTime Data(TDAOFactory &d, const char *c) {
    const int i = d.FindField(c);
    return i < 0 || d.Fields(i).IsNull() ? TDateTime() : d.Fields(i).AsDateTime();
}

// The name goes straight into SQL text, so it comes from this fixed list and never from input.
const char *Tabela(TTipoNotaFiscal t) {
    switch (t) {
    case TTipoNotaFiscal::ProdutorRural:
        return "QRHF_EMP_TNFPRODRURAL";
    case TTipoNotaFiscal::Contribuinte:
        return "QRHF_EMP_TNFCONT";
    case TTipoNotaFiscal::Cooperativa:
        return "QRHF_EMP_TNFCOOP";
    }
    return "";
}

} // namespace

std::optional<TTipoNotaFiscal> TipoNotaFiscalDoTexto(const std::string &prTexto) {
    // Compares with the texts of TextoTipoNotaFiscal, so the two always agree. Case counts, and an
    // unknown text gives nullopt. A new kind must be added to this list as well as to the
    // switches.
    for (TTipoNotaFiscal t :
         {TTipoNotaFiscal::ProdutorRural, TTipoNotaFiscal::Contribuinte, TTipoNotaFiscal::Cooperativa})
        if (prTexto == TextoTipoNotaFiscal(t))
            return t;
    return std::nullopt;
}

const char *TextoTipoNotaFiscal(TTipoNotaFiscal prTipo) {
    switch (prTipo) {
    case TTipoNotaFiscal::ProdutorRural:
        return "produtor-rural";
    case TTipoNotaFiscal::Contribuinte:
        return "contribuinte";
    case TTipoNotaFiscal::Cooperativa:
        return "cooperativa";
    }
    return "";
}

// Only kind 0 takes the individual producer's rates; any other number gets the company's. On
// 10,000.00, kind 0 owes 120.00, 10.00 and 20.00, and kind 1 owes 170.00, 10.00 and 25.00.
TAliquotasFunrural AliquotasFunrural(int prTipoNF) {
    // Individual producer (Lei 8.212/1991 art. 25, I and II, as Lei 13.606/2018 wrote them): 1.2 % and
    // 0.1 %; SENAR 0.2 % (Lei 8.315/1991 art. 3, as Lei 9.528/1997 wrote it). Producer company (Lei
    // 8.870/1994 art. 25, I and II, as Lei 13.606/2018 wrote them): 1.7 % and 0.1 %; SENAR 0.25 % (its § 1).
    if (prTipoNF == 0)
        return {Percentual("1.2"), Percentual("0.1"), Percentual("0.2")};
    return {Percentual("1.7"), Percentual("0.1"), Percentual("0.25")};
}

// Runs the shared checks before choosing the writer, so the writers count on an existing company,
// a valid month and a positive value. Returns the key of the new invoice; a refusal leaves as an
// exception.
int GravaNotaFiscal(const TNovaNotaFiscal &prNota) {
    TConexao &con = *ConexaoAtual();
    ConfereComum(con, prNota);
    switch (prNota.Tipo) {
    case TTipoNotaFiscal::ProdutorRural:
        return GravaProdutorRural(con, prNota);
    case TTipoNotaFiscal::Contribuinte:
        return GravaContribuinte(con, prNota);
    case TTipoNotaFiscal::Cooperativa:
        return GravaCooperativa(con, prNota);
    }
    return 0;
}

std::vector<TNotaFiscal> NotasFiscais(TTipoNotaFiscal prTipo, int prCodEmp) {
    std::vector<TNotaFiscal> notas;
    // Reads the columns common to the kinds, then calls completa for those of one kind.
    auto le = [&](TDAOFactory &d, auto &&completa) {
        for (d.First(); !d.Eof(); d.Next()) {
            TNotaFiscal n;
            n.Tipo = prTipo;
            n.Chave = Inteiro(d, "BDCHAVE");
            n.CodEmp = Inteiro(d, "BDCODEMP");
            n.Referencia = Inteiro(d, "BDREFNF");
            n.Numero = Texto(d, "BDNOTAFISCAL");
            n.Valor = Dinheiro(d, "BDVALNF");
            // The rural consultation selects no cost centre, so its records get 0 and an empty
            // name here.
            n.CodTpcc = Inteiro(d, "BDCODTPCC");
            n.NomeCentro = Texto(d, "BDNOMETOM");
            // Runs after the common fields are filled, since a kind's reader may use them, as the
            // contributor's does with Valor.
            completa(d, n);
            notas.push_back(std::move(n));
        }
    };
    if (prTipo == TTipoNotaFiscal::ProdutorRural) {
        std::unique_ptr<TLancamentoNFProdRuralMGR> mgr(TLancamentoNFProdRuralMGR::CreateMgr(nullptr, false));
        mgr->getConsultaNFCont(prCodEmp);
        le(*mgr, [](TDAOFactory &d, TNotaFiscal &n) {
            n.TipoNF = Inteiro(d, "BDTIPONF");
            n.CodTer = Inteiro(d, "BDCODTER");
            n.NomeTer = Texto(d, "BDNOMETER");
            n.Serie = Texto(d, "BDSERIENF");
            n.Emissao = Data(d, "BDEMISSAONF");
            n.Descricao = Texto(d, "BDDESCNF");
            n.PercFpas = Dinheiro(d, "BDPERCFPASNF");
            n.PercRat = Dinheiro(d, "BDPERCRAT");
            n.PercTerc = Dinheiro(d, "BDPERCTERC");
            n.CodAquiRur = Inteiro(d, "BDCODAQUIRUR");
            n.DescAquiRur = Texto(d, "BDDESCAQUIRUR");
            n.TipoLan = Inteiro(d, "BDTIPOLAN");
            n.DescTipoLan = Texto(d, "BDDESCRICAO");
        });
        // The producer's name comes from his registration row; without one, from his register.
        for (TNotaFiscal &n : notas)
            if (n.CodTer != 0 && Trim(n.NomeTer).empty()) {
                // One more query for each entry still without a name, asked for the entry's own
                // month.
                const auto r = ConexaoAtual()->Query("select BDNOME from SP_NOME_TERCEIRO(?, ?)",
                                                     {Variant(n.Referencia), Variant(n.CodTer)});
                if (!r.rows.empty())
                    n.NomeTer = r.rows[0][0].AsString();
            }
    } else if (prTipo == TTipoNotaFiscal::Contribuinte) {
        std::unique_ptr<TLancamentoNFContMGR> mgr(TLancamentoNFContMGR::CreateMgr(nullptr, false));
        mgr->getConsultaNFCont(prCodEmp);
        le(*mgr, [](TDAOFactory &d, TNotaFiscal &n) {
            n.TipoNF = Inteiro(d, "BDTIPONF");
            n.CodTer = Inteiro(d, "BDCODTER");
            n.NomeTer = Texto(d, "BDNOMETER");
            n.Emissao = Data(d, "BDDATAEMINF");
            n.TipoLan = Inteiro(d, "BDTIPOLAN");
            // Nothing is withheld in this kind of record, so the net is the full value.
            n.ValorLiquido = n.Valor;
        });
    } else {
        std::unique_ptr<TLancamentoNFCoopMGR> mgr(TLancamentoNFCoopMGR::CreateMgr(nullptr, false));
        mgr->getConsultaNFCoop(prCodEmp);
        le(*mgr, [](TDAOFactory &d, TNotaFiscal &n) {
            n.Emissao = Data(d, "BDDATAEMINF");
            n.PercRet = Dinheiro(d, "BDPERCRETNF");
            n.ValorLiquido = Dinheiro(d, "BDVALLIQNF");
        });
    }
    // The queries set no order. Sorting by month and then key gives the same list each time, even
    // with several invoices in a month.
    std::sort(notas.begin(), notas.end(), [](const TNotaFiscal &a, const TNotaFiscal &b) {
        return a.Referencia != b.Referencia ? a.Referencia < b.Referencia : a.Chave < b.Chave;
    });
    return notas;
}

// Deletes by key and tells whether there was such an invoice. With a company given, a key
// belonging to another company counts as not found.
bool ExcluiNotaFiscal(TTipoNotaFiscal prTipo, int prChave, int prCodEmp) {
    TConexao &con = *ConexaoAtual();
    const std::string tabela = Tabela(prTipo);
    // The same condition and parameters serve the check and the delete, so both speak of the same
    // row.
    std::string where = " where BDCHAVE = ?";
    std::vector<Variant> params{Variant(prChave)};
    if (prCodEmp != 0) {
        where += " and BDCODEMP = ?";
        // Parameters are bound by position, so this one must be added after the key, as in the
        // text.
        params.push_back(Variant(prCodEmp));
    }
    if (!Existe(con, "select BDCHAVE from " + tabela + where, params))
        return false;
    // A plain data object on the table is enough here, as the statement is executed and returns no
    // rows.
    TDAOFactory d(nullptr, consts::dmFolhaEmpresaCadastro, "tbExclusaoNF", tabela);
    d.CommandText("delete from " + tabela + where, params, TExecuteAs::eaExecute);
    return true;
}

// Copies the report's rows in the order the query gives them. Rates, contributions and total come
// ready from the procedure; nothing is added up here.
std::vector<TLinhaFunrural> RelatorioFunrural(int prCodEmp, int prRefIni, int prRefFim, bool prFiliais, int prTipoNF) {
    std::unique_ptr<TLancamentoNFProdRuralMGR> mgr(TLancamentoNFProdRuralMGR::CreateMgr(nullptr, false));
    // Company 0 becomes an empty text, which the manager turns into null, for every company.
    mgr->Select_Relatorio_FUNRURAL(prCodEmp == 0 ? std::string() : S(prCodEmp), prRefIni, prRefFim, prTipoNF,
                                   prFiliais);
    std::vector<TLinhaFunrural> linhas;
    for (mgr->First(); !mgr->Eof(); mgr->Next()) {
        TDAOFactory &d = *mgr;
        TLinhaFunrural l;
        l.CodEmp = Inteiro(d, "BDCODEMP");
        l.Chave = Inteiro(d, "BDCHAVE");
        l.Referencia = Inteiro(d, "BDREFNF");
        l.TipoNF = Inteiro(d, "BDTIPONF");
        l.CodTer = Inteiro(d, "BDCODTER");
        l.CodAquiRur = Inteiro(d, "BDCODAQUIRUR");
        l.NomeTer = Texto(d, "BDNOMETER");
        // The procedure names the number BDNRONF and the issue date BDDATAEMISSAONF, unlike the
        // listing's columns. A wrong name here would raise no error, only leave the field empty.
        l.Numero = Texto(d, "BDNRONF");
        l.Serie = Texto(d, "BDSERIENF");
        l.Descricao = Texto(d, "BDDESCNF");
        l.Emissao = Data(d, "BDDATAEMISSAONF");
        l.Valor = Dinheiro(d, "BDVALNF");
        l.PercFpas = Dinheiro(d, "BDPERCFPASNF");
        l.PercRat = Dinheiro(d, "BDPERCRAT");
        l.PercTerc = Dinheiro(d, "BDPERCTERC");
        l.ValFpas = Dinheiro(d, "BDVALFPAS");
        l.ValRat = Dinheiro(d, "BDVALRAT");
        l.ValTerc = Dinheiro(d, "BDVALTERC");
        l.Total = Dinheiro(d, "BDVALTOTAL");
        // The query has already raised the flag to upper case and replaced null by 'FALSE', so one
        // exact comparison is enough.
        l.NaoAplicaMP932 = Texto(d, "BDNAOAPLICAMP932") == "TRUE";
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace folha
