// The eSocial side of the IRRF: the latest processed S-5002 of each worker and the S-5012 of the taxpayer,
// loaded into the work tables when the company and reference are marked, then added to the eSocial
// establishments and to the per-CPF comparison with the payroll.
#include "esocial/uArquivoESocial.h"
#include "esocial/uRelatorioTotalizador.h"
#include "esocial/uXmlEvento.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

#include <functional>
#include <map>
#include <memory>

namespace folha {

// Brings the income tax of the eSocial events into the report and compares it with the payroll for
// each CPF. When the company and reference are marked, the loader parses the stored XML into two
// work tables. The report then reads the S-5002 table, so a run without the mark uses the rows of
// the last load. Each grouped row adds to an establishment, to the report totals and, if the
// comparison exists, to the worker's entry. The warnings come only from execute, which must run
// after both sides have delivered their amounts.
void TDadosCPF_5012::AddCadastro(int prCodEmp, int prCodigo, bool prTerceiro) {
    std::string chave;
    // The suffix keeps the two registers apart: code 7 of company 1 is "1.7_1" as a third party
    // and "1.7_0" otherwise. A code of zero makes no key, and nothing is listed.
    if (prTerceiro && prCodigo != 0)
        chave = std::to_string(prCodEmp) + "." + std::to_string(prCodigo) + "_1";
    else if (prCodEmp != 0 && prCodigo != 0)
        chave = std::to_string(prCodEmp) + "." + std::to_string(prCodigo) + "_0";
    // The vector keeps the order of arrival and the search keeps repeats out, so a warning names
    // each registration once.
    if (!chave.empty() &&
        std::find(wListaColaboradores.begin(), wListaColaboradores.end(), chave) == wListaColaboradores.end())
        wListaColaboradores.push_back(chave);
}

TDadosCPF_5012 &TControlaDif5012_Individual::GetOBJCPF(const std::string &prCPF) {
    // The null pointer goes in only for a new CPF and is filled at once. The list owns the objects
    // and the map points to them; each is allocated on its own, so references stay good while the
    // list grows. The text is the key as given, so both sides must write the CPF in the same form.
    auto [i, novo] = FPorCPF.emplace(prCPF, nullptr);
    if (novo) {
        FListaCadastros.push_back(std::make_unique<TDadosCPF_5012>());
        FListaCadastros.back()->wCPF = prCPF;
        i->second = FListaCadastros.back().get();
    }
    return *i->second;
}

void TControlaDif5012_Individual::AddValorTolvo(int prCodEmp, int prCodigo, bool prTerceiro, const std::string &prCPF,
                                                Currency prBase, Currency prValor) {
    TDadosCPF_5012 &d = GetOBJCPF(prCPF);
    d.wExisteCalculo = true;
    d.wValorIR_Tolvo += prValor;
    // A negative base is left out, but its tax has already been added and the CPF still counts as
    // calculated.
    if (prBase >= Currency())
        d.wValorBase_Tolvo += prBase;
    d.AddCadastro(prCodEmp, prCodigo, prTerceiro);
}

void TControlaDif5012_Individual::AddValoreSocial(int prCodEmp, int prCodigo, bool prTerceiro, const std::string &prCPF,
                                                  Currency prBase, Currency prValor) {
    TDadosCPF_5012 &d = GetOBJCPF(prCPF);
    // The flag tells an event with zero amounts from no event at all, which execute treats
    // differently.
    d.wExisteeVento = true;
    d.wValorIR_eSocial += prValor;
    d.wValorBase_eSocial += prBase;
    d.AddCadastro(prCodEmp, prCodigo, prTerceiro);
}

void TControlaDif5012_Individual::execute(TInconsistencias_JOV *prInconsistencias) const {
    if (!prInconsistencias)
        return;
    for (const auto &p : FListaCadastros) {
        const TDadosCPF_5012 &d = *p;
        std::string texto, dica;
        // Only a nonzero tax leads to the missing-event message. A calculation with base 1500, no
        // tax and no event goes to the else branch and is reported as a base difference, 1500
        // against 0. A CPF with an event and no calculation is compared there too.
        if (d.wExisteCalculo && !d.wExisteeVento && !d.wValorIR_Tolvo.IsZero()) {
            texto = "Não foi localizado evento S-5002 nessa referência para o CPF: ";
            dica = "Verifique se o evento S-1210 foi enviado. ";
        } else {
            if (d.wValorBase_Tolvo != d.wValorBase_eSocial) {
                texto = "Foi identificado diferença na base de IR (Tolvo x eSocial) para o CPF: ";
                dica = "Verifique os cálculos e o evento S-5002. ";
            }
            // Tested after the base, so when both differ the tax message replaces the base one and
            // the CPF gives a single warning.
            if (d.wValorIR_Tolvo != d.wValorIR_eSocial) {
                texto = "Foi identificado diferença no valor de IR (Tolvo x eSocial) para o CPF: ";
                dica = "Verifique os cálculos e o evento S-5002. ";
            }
        }
        if (texto.empty())
            continue;
        std::string cadastros;
        for (const std::string &c : d.wListaColaboradores) {
            // Takes apart the key built by AddCadastro: in "12.345_1" the point is at 2 and the
            // mark at 6, which gives company 12, the third-party label and code 345. A change of
            // format there must be repeated here.
            const size_t ponto = c.find('.'), traco = c.rfind('_');
            if (!cadastros.empty())
                cadastros += ", ";
            cadastros += "Empresa: " + c.substr(0, ponto) +
                         (c.substr(traco) == "_1" ? " Autônomo: " : " Colaborador: ") +
                         c.substr(ponto + 1, traco - ponto - 1);
        }
        prInconsistencias->Add_Atencao(texto + d.wCPF + ". " + dica + cadastros, true, {}, {}, "", "");
    }
}

// Branches 2 and 3 give "2, 3)", to be pasted after an opening parenthesis and a first code. With
// no branches the result is empty, without the parenthesis, so the caller must handle both forms.
// The second condition leaves out a company registered as its own head office.
std::string TRelatorio::BuscaCodFiliasPara5012(int prCodEmp) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText("Select BDCODEMP from TEMPRESAS where BDCODMATRIZ = " + std::to_string(prCodEmp) +
                   " and BDCODEMP <> " + std::to_string(prCodEmp));
    std::string lista;
    for (q->First(); !q->Eof(); q->Next())
        lista += (lista.empty() ? "" : ", ") + q->FieldByName("BDCODEMP").AsString();
    return lista.empty() ? lista : lista + ")";
}

namespace {

std::string SemPontuacao(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

// 12345678901 becomes 123.456.789-01. Text of another length comes back untouched, so a CPF that
// already has its punctuation is not cut again.
std::string FormataCPF(const std::string &c) {
    if (c.size() != 11)
        return c;
    return c.substr(0, 3) + "." + c.substr(3, 3) + "." + c.substr(6, 3) + "-" + c.substr(9, 2);
}

// An empty number is contained in any key, so it counts as present as soon as the list has one.
bool ListaTemInscricao(const std::set<std::string> &prOrdem, const std::string &prNrInsc) {
    for (const std::string &k : prOrdem)
        if (k.find(prNrInsc) != std::string::npos)
            return true;
    return false;
}

// The groups are tried in order, so a category found in two of them takes the first. The result is
// stored as BDCATEG and later picks the totals; -1 means no group.
int TipoCateg(int prCategoria) {
    if (NoGrupo(CATEGORIA_COLABORADOR, prCategoria))
        return 0;
    if (NoGrupo(CATEGORIA_CONTRIBUINTE, prCategoria))
        return 1;
    if (NoGrupo(CATEGORIA_AUTONOMO, prCategoria))
        return 2;
    return -1;
}

//! The load of the IRRF events into the work tables (one transaction: a failure leaves the earlier rows).
class CarregaDadosXML {
public:
    explicit CarregaDadosXML(TRelatorio &prR) : r(prR) {}
    // Entry point of the load: it sets the connection that both line methods write through, so
    // they cannot be called before it.
    void Executa(const std::string &prFiliais);

private:
    void Linha5002(const std::string &prXml, int prCodEmp, int prCodCol, int prCodTer, const std::string &prCNPJ);
    void Linha5012(const std::string &prXml, int prCodEmp);
    TEstabelecimento &Resolve(const std::string &prNrInsc, int prCodEmp, bool prComEmpresa);

    TRelatorio &r;
    // Only grows during a load, so positions in it stay valid where pointers would be lost when
    // the vector reallocates.
    TArrayOfIRRF registros;
    //! The records of each CPF (positions in registros): a worker's records are looked up among his own.
    std::map<std::string, std::vector<size_t>> porCPF;
    // Runs over all the S-5012 of the load, not over one document.
    Currency totalS5012;
    TConexao *c = nullptr;
};

// Tries the exact key, then the first eight characters of the number in key order, and creates an
// establishment only when both fail. The exact key must come first, or two branches of the same
// root would be mixed. The reference stays valid because the map holds the objects through
// pointers.
TEstabelecimento &CarregaDadosXML::Resolve(const std::string &prNrInsc, int prCodEmp, bool prComEmpresa) {
    const std::string chave = "4." + prNrInsc;
    if (auto i = r.FEstabelecimentosESocial.find(chave); i != r.FEstabelecimentosESocial.end())
        return *i->second;
    for (auto &[k, e] : r.FEstabelecimentosESocial)
        if (e->FNrInscricao.substr(0, 8) == prNrInsc.substr(0, 8))
            return *e;
    auto e = std::make_unique<TEstabelecimento>();
    e->FNrInscricao = e->FNome = prNrInsc;
    // Only a new establishment made from a worker's event receives the company and branch codes;
    // one that was found is returned unchanged.
    if (prComEmpresa) {
        e->FCodEmpresa = r.FCodEmp;
        e->FCodFilial = prCodEmp;
    }
    if (!ListaTemInscricao(r.FOrdemEstab, prNrInsc))
        r.FOrdemEstab.insert(chave);
    return *r.FEstabelecimentosESocial.emplace(chave, std::move(e)).first->second;
}

// For each evtIrrfBenef the amounts are folded into registros by CPF, category and type, and then
// the CPF's rows in the work table are rewritten. XML that does not parse is passed over without
// stopping the load.
void CarregaDadosXML::Linha5002(const std::string &prXml, int prCodEmp, int prCodCol, int prCodTer,
                                const std::string &prCNPJ) {
    pugi::xml_document doc;
    if (!doc.load_buffer(prXml.data(), prXml.size()))
        return;
    // Turns false at the first repeated entry and stays so for the rest of the document: later
    // entries that are not repeats still reach the report totals, but no longer the records.
    bool agrupa = true;
    for (const pugi::xpath_node &xn : doc.select_nodes("//eSocial/evtIrrfBenef")) {
        const pugi::xml_node evt = xn.node();
        const std::string nrInsc = Trim(TextoXml(evt, "ideEmpregador/nrInsc"));
        std::string cpf = Trim(TextoXml(evt, "ideTrabalhador/cpfBenef"));
        // The CPF is the key of porCPF and of the stored rows, so it is brought to one form before
        // use.
        if (cpf.size() == 11)
            cpf = FormataCPF(cpf);
        // One infoPgtoExt in any of the worker's demonstratives marks the whole event as paid
        // abroad.
        const bool exterior = bool(evt.select_node("ideTrabalhador/dmDev/infoPgtoExt"));
        for (const pugi::xpath_node &dn : evt.select_nodes("ideTrabalhador/dmDev")) {
            const pugi::xml_node dm = dn.node();
            const int categ = InteiroXml(dm, "codCateg");
            const int grupo = TipoCateg(categ);
            const std::string dtPgto = TextoXml(dm, "dtPgto"), ide = TextoXml(dm, "ideDmDev");
            for (const pugi::xml_node ir : dm.children("infoIR")) {
                const int tipo = InteiroXml(ir, "tpInfoIR");
                const Currency valor = ValorXml(ir, "valor");
                // Other tpInfoIR values are skipped. The type is part of what identifies a record,
                // so a record carries either a base or a withheld tax, not both.
                const bool base = tipo == 11 || tipo == 12 || tipo == 14,
                           retencao = tipo == 31 || tipo == 32 || tipo == 34;
                if (!base && !retencao)
                    continue;
                const std::string categTexto = std::to_string(categ);
                bool duplicado = false;
                std::vector<size_t> &doCPF = porCPF[cpf];
                // A repeat has the same category, type, payment date, demonstrative and amount as
                // a record. The amount is compared with the one that opened the record, not with
                // its running total.
                for (size_t k : doCPF)
                    if (const TRecordIRRF &x = registros[k];
                        x.Categoria == categTexto && x.Tipo == tipo && x.DataPgto == dtPgto &&
                        (base ? x.BaseESocial : x.ValorESocial) == valor && x.IdeDMDev == ide)
                        duplicado = true;
                if (duplicado) {
                    agrupa = false;
                    continue;
                }
                // A category outside the three groups has no target and adds to no total. These
                // sums are provisional: the caller clears them and builds them again when the work
                // table has rows.
                Currency *alvo = nullptr;
                if (grupo == 0)
                    alvo = base ? &r.FBaseColabESocialIRRF : &r.FValorColabESocialIRRF;
                else if (grupo == 1)
                    alvo = exterior ? (base ? &r.FBaseExteriorESocialIRRF : &r.FValorExteriorESocialIRRF)
                                    : (base ? &r.FBaseContribESocialIRRF : &r.FValorContribESocialIRRF);
                else if (grupo == 2)
                    alvo = exterior ? (base ? &r.FBaseExteriorESocialIRRF : &r.FValorExteriorESocialIRRF)
                                    : (base ? &r.FBaseAutonomoESocialIRRF : &r.FValorAutonomoESocialIRRF);
                if (alvo)
                    *alvo += valor;
                if (!agrupa)
                    continue;
                bool achou = false;
                // Only category and type are compared here. Two entries of type 11 in one
                // category, 1000 and then 500 on another date, leave one record with BaseESocial
                // 1000 and BaseESocialTot 1500; the Tot fields are the ones stored.
                for (size_t k : doCPF)
                    if (TRecordIRRF &x = registros[k]; x.Categoria == categTexto && x.Tipo == tipo) {
                        achou = true;
                        if (base && !valor.IsZero())
                            x.BaseESocialTot += valor;
                        if (retencao && !valor.IsZero())
                            x.ValorESocialTot += valor;
                    }
                if (!achou) {
                    TRecordIRRF x;
                    x.CPF = cpf;
                    x.CodMatriz = r.FCodEmp;
                    x.CNPJ = SemPontuacao(prCNPJ);
                    x.CodEmp = prCodEmp;
                    x.Ref = r.FReferencia;
                    x.CodCol = prCodCol;
                    x.CodTer = prCodTer;
                    x.Categoria = categTexto;
                    x.DataPgto = dtPgto;
                    x.IdeDMDev = ide;
                    x.Tipo = tipo;
                    x.TipoCategESocial = grupo;
                    (base ? x.BaseESocial : x.ValorESocial) = valor;
                    (base ? x.BaseESocialTot : x.ValorESocialTot) = valor;
                    // Taken before the push, the size is the position the new record is about to
                    // get.
                    doCPF.push_back(registros.size());
                    registros.push_back(x);
                }
            }
        }
        // The CPF's records gathered so far, stored once each: written again whole, so that a later document
        // of the same CPF adds to them instead of doubling them, and a document whose second demonstrative
        // repeats the first still keeps the first one's amounts.
        c->Execute("delete from QRH_ESOCIAL_INFOIRRF_5002 where BDCODMATRIZ = ? and BDREF = ? and BDCPF = ?",
                   {Variant(r.FCodEmp), Variant(r.FReferencia), Variant(cpf)});
        // References avoid copying the records; they hold because registros does not change until
        // the inserts are done.
        std::vector<std::reference_wrapper<const TRecordIRRF>> doCPF;
        for (size_t k : porCPF[cpf])
            doCPF.push_back(registros[k]);
        // BDCATEG is 3 in all the CPF's rows when this event was paid abroad, whatever the group.
        // The reading method uses 0 to 3 as positions in its table of totals.
        for (const TRecordIRRF &x : doCPF)
            c->Execute("insert into QRH_ESOCIAL_INFOIRRF_5002 (BDCODMATRIZ, BDINSCRICAO, BDCODEMP, BDSEQUENCIA, "
                       "BDREF, BDCODCOL, BDCODTER, BDCPF, BDCATEG, BDBASE, BDVALOR) values (?, ?, ?, 0, ?, ?, ?, ?, ?, "
                       "?, ?)",
                       {Variant(x.CodMatriz), Variant(x.CNPJ), Variant(x.CodEmp), Variant(x.Ref), Variant(x.CodCol),
                        Variant(x.CodTer), Variant(x.CPF), Variant(exterior ? 3 : x.TipoCategESocial),
                        Variant(x.BaseESocialTot), Variant(x.ValorESocialTot)});
        // Gives the employer an establishment if there is none yet. One found by its root keeps
        // its own number, which also becomes its name.
        TEstabelecimento &e = Resolve(nrInsc, prCodEmp, true);
        e.FNrInscricao = e.FNome = e.FNrInscricao.empty() ? nrInsc : e.FNrInscricao;
    }
}

// Adds the monthly and daily revenue codes of each evtIrrf to the running total and stores a row
// for the employer.
void CarregaDadosXML::Linha5012(const std::string &prXml, int prCodEmp) {
    pugi::xml_document doc;
    if (!doc.load_buffer(prXml.data(), prXml.size()))
        return;
    for (const pugi::xpath_node &xn : doc.select_nodes("//eSocial/evtIrrf")) {
        const pugi::xml_node evt = xn.node();
        const std::string nrInsc = Trim(TextoXml(evt, "ideEmpregador/nrInsc"));
        for (const pugi::xpath_node &m : evt.select_nodes("infoIRRF/infoCRMen"))
            totalS5012 += ValorXml(m.node(), "vrCRMen");
        for (const pugi::xpath_node &d : evt.select_nodes("infoIRRF/infoCRDia"))
            totalS5012 += ValorXml(d.node(), "vrCRDia");
        // Called for its effect on the map and on the order list; the returned reference is not
        // needed.
        Resolve(nrInsc, prCodEmp, false);
        // This value lasts only if the S-5002 table has no rows for the reference; otherwise the
        // reading loop replaces it with the sum of the four groups.
        r.FTotalValorESocialIRRF = totalS5012;
        c->Execute(
            "insert into QRH_ESOCIAL_INFOIRRF_5012 (BDCODMATRIZ, BDINSCRICAO, BDCODEMP, BDREF, BDVALOR) values "
            "(?, ?, ?, ?, ?)",
            {Variant(r.FCodEmp), Variant(nrInsc), Variant(prCodEmp), Variant(r.FReferencia), Variant(totalS5012)});
    }
}

// Loads the company and its branches together, under the company's code. When the query finds no
// file it returns before the deletes, so the earlier rows and the mark remain.
void CarregaDadosXML::Executa(const std::string &prFiliais) {
    // Set again only when an S-5012 is present. With S-5002 files alone the old rows are deleted,
    // nothing is loaded and the mark stays, so the next run tries again.
    r.FPodeApagar = false;
    const std::string emp = std::to_string(r.FCodEmp), ref = std::to_string(r.FReferencia);
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(r.FOwner));
    // The latest processed file of each worker and kind, found in one grouped pass over the month's files
    // (a lookup per file grew with the files each worker has).
    // (the branch list comes closed by its parenthesis, for the statement it is pasted into)
    std::string filiais = prFiliais;
    // Company 1 with "2, 3)" gives (1, 2, 3), and with no branches (1).
    if (!filiais.empty() && filiais.back() == ')')
        filiais.pop_back();
    const std::string empresas = "(" + emp + (filiais.empty() ? "" : ", " + filiais) + ")";
    // The inner select finds the last date per company, worker, third party and type, and the join
    // brings back the whole row. BDCODTER goes through coalesce on both sides because null equals
    // nothing in a join. Two files sharing the last date both come through.
    q->CommandText("select ARQ.*, XML.BDXML, E.BDCNPJEMP  from QRH_ESOCIAL_TARQUIVO ARQ inner join (select "
                   "U.BDCODEMP, U.BDCODCOL, coalesce(U.BDCODTER, 0) BDCODTER, U.BDCODTIPO, max(U.bddatagerado) "
                   "bddatagerado from QRH_ESOCIAL_TARQUIVO U where U.BDCODEMP in " +
                   empresas + " and U.BDREFARQ = " + ref +
                   " and U.BDCODTIPO in (41, 43) and U.BDSTATUS = 2 group by 1, 2, 3, 4) ULT on (ULT.BDCODEMP = "
                   "ARQ.BDCODEMP and ULT.BDCODCOL = ARQ.BDCODCOL and ULT.BDCODTER = coalesce(ARQ.BDCODTER, 0) and "
                   "ULT.BDCODTIPO = ARQ.BDCODTIPO and ULT.bddatagerado = ARQ.bddatagerado) inner join "
                   "QRH_ESOCIAL_TARQUIVO_XML XML ON (XML.BDCODIGO = ARQ.BDCODIGO) AND (XML.BDCODEMP = ARQ.BDCODEMP) "
                   "inner join TEMPRESAS E ON (E.BDCODEMP = ARQ.BDCODEMP)  where ARQ.BDCODEMP in " +
                   empresas + " and ARQ.BDREFARQ = " + ref +
                   " and ARQ.BDCODTIPO in (41, 43) and ARQ.BDSTATUS = 2 order by ARQ.BDCODEMP, ARQ.BDCODCOL ");
    if (q->IsEmpty())
        return;
    c = ConexaoAtual();
    // If the caller already has a transaction open, the commit or rollback is left to the caller;
    // only one started here is ended here. The exception goes on in both cases.
    const bool propria = !c->InTransaction();
    if (propria)
        c->StartTransaction();
    try {
        c->Execute("DELETE FROM QRH_ESOCIAL_INFOIRRF_5002 WHERE BDCODMATRIZ = " + emp + " AND BDREF = " + ref);
        c->Execute("DELETE FROM QRH_ESOCIAL_INFOIRRF_5012 WHERE BDCODMATRIZ = " + emp + " AND BDREF = " + ref);
        bool tem5012 = false;
        // This pass only looks for type 43, since the load depends on it; the rows are then read
        // again from the first.
        for (q->First(); !q->Eof(); q->Next())
            tem5012 = tem5012 || q->FieldByName("BDCODTIPO").AsInteger() == 43;
        if (tem5012) {
            r.FPodeApagar = true;
            for (q->First(); !q->Eof(); q->Next()) {
                const std::string xml = UnZipBlob(q->FieldByName("BDXML").AsString());
                const int empArq = q->FieldByName("BDCODEMP").AsInteger();
                // Type 41 is the worker's S-5002; the query lets through only 41 and 43, so the
                // else branch is the S-5012.
                if (q->FieldByName("BDCODTIPO").AsInteger() == 41)
                    Linha5002(xml, empArq, q->FieldByName("BDCODCOL").AsInteger(),
                              q->FieldByName("BDCODTER").AsInteger(), q->FieldByName("BDCNPJEMP").AsString());
                else
                    Linha5012(xml, empArq);
            }
        }
        if (propria)
            c->Commit();
    } catch (...) {
        if (propria)
            c->Rollback();
        throw;
    }
}

} // namespace

// Reloads if marked, then reads the work table and adds it to the report. Only the report totals
// are cleared on the way: the establishments and the comparison are added to, so they must come
// without earlier IRRF amounts.
void TRelatorio::pMontaEstabelecimentoESocial_5012(const std::string &prCodEmpEFilias) {
    TConexao &c = *ConexaoAtual();
    const std::string emp = std::to_string(FCodEmp), ref = std::to_string(FReferencia);
    // Reload check: the events are loaded again only when the company and reference are marked.
    auto pVerificaInfoIrrf_Check = [&] {
        // A count of zero means no mark, and the work tables stay as the last load left them.
        const auto marca = c.Query("SELECT COUNT(*) REG FROM QRH_ESOCIAL_INFOIRRF_CHECK WHERE BDCODEMP = " + emp +
                                   " AND  BDREF = " + ref);
        if (marca.rows.empty() || marca.rows[0][0].AsInteger() == 0)
            return;
        auto apagaMarca = [&] {
            // FPodeApagar is read when the lambda runs, after the load has decided it.
            if (FPodeApagar)
                c.Execute("DELETE FROM QRH_ESOCIAL_INFOIRRF_CHECK WHERE BDCODEMP = " + emp + " AND  BDREF = " + ref);
        };
        try {
            CarregaDadosXML(*this).Executa(prCodEmpEFilias);
        } catch (...) {
            apagaMarca();
            throw;
        }
        apagaMarca();
    };
    pVerificaInfoIrrf_Check();
    FApresentaInfoSemEvtS5012 = false;
    // The loader writes base and tax as separate records; the grouping joins them in one line per
    // worker and group. The columns are read below by position, so a change in this list shifts
    // the indexes.
    const auto linhas = c.Query(
        " SELECT e.bddocauxiliarcaepf, A.BDCODMATRIZ, A.BDINSCRICAO, A.BDCODEMP, A.BDCATEG,  A.BDCODCOL, A.BDCODTER, "
        "A.BDCPF,  SUM(A.BDBASE) BDBASE, SUM(A.BDVALOR) BDVALOR  FROM QRH_ESOCIAL_INFOIRRF_5002 A  left outer join "
        "tempresas e on a.bdcodemp = e.bdcodemp  WHERE A.BDCODMATRIZ = " +
        emp + "   AND A.BDREF = " + ref +
        " GROUP BY e.bddocauxiliarcaepf, A.BDCODMATRIZ, A.BDINSCRICAO, A.BDCODEMP, A.BDCATEG, "
        "          A.BDCODCOL, A.BDCODTER, A.BDCPF ");
    // The flag is raised and the method leaves before the totals are cleared, so they keep the
    // values they had.
    if (linhas.rows.empty()) {
        FApresentaInfoSemEvtS5012 = true;
        return;
    }
    // A load has just added the events to these same fields; without this reset 1000 loaded and
    // 1000 read back would show as 2000.
    for (Currency *t :
         {&FBaseColabESocialIRRF, &FBaseContribESocialIRRF, &FBaseAutonomoESocialIRRF, &FBaseExteriorESocialIRRF,
          &FValorColabESocialIRRF, &FValorContribESocialIRRF, &FValorAutonomoESocialIRRF, &FValorExteriorESocialIRRF})
        *t = Currency();
    // The first eSocial establishment of the CNPJ root (dictionary order decides between several).
    auto VerificaRaizCNPJ = [&](const std::string &prNrInsc) -> TEstabelecimento * {
        for (auto &[k, x] : FEstabelecimentosESocial)
            if (x->FNrInscricao.substr(0, 8) == prNrInsc.substr(0, 8))
                return x.get();
        return nullptr;
    };
    // A CAEPF company's establishment by the first nine digits, when the company has a CAEPF document.
    auto VerificaInscCAEPF = [&](const std::string &prNrInsc, const std::string &prCAEPF_Emp) -> TEstabelecimento * {
        if (SemPontuacao(prCAEPF_Emp).empty())
            return nullptr;
        for (auto &[k, x] : FEstabelecimentosESocial)
            if (x->FNrInscricao.substr(0, 9) == prNrInsc.substr(0, 9))
                return x.get();
        return nullptr;
    };
    for (const auto &l : linhas.rows) {
        const std::string caepf = l[0].AsString(), insc = l[2].AsString();
        const int codEmp = l[3].AsInteger(), categ = l[4].AsInteger(), codCol = l[5].AsInteger(),
                  codTer = l[6].AsInteger();
        const std::string cpf = l[7].AsString();
        const Currency base = l[8].AsCurrency(), valor = l[9].AsCurrency();
        TEstabelecimento *e = nullptr;
        std::unique_ptr<TEstabelecimento> novo;
        // The exact number is tried before the root, so that branches sharing a root keep their
        // own amounts when each has an establishment.
        if (auto i = FEstabelecimentosESocial.find("4." + insc); i != FEstabelecimentosESocial.end())
            e = i->second.get();
        if (!e)
            e = VerificaRaizCNPJ(insc);
        if (!e)
            e = VerificaInscCAEPF(insc, caepf);
        if (!e) {
            novo = std::make_unique<TEstabelecimento>();
            novo->FNrInscricao = novo->FNome = insc;
            novo->FCodEmpresa = FCodEmp;
            novo->FCodFilial = codEmp;
            e = novo.get();
        }
        struct Grupo {
            Currency TEstabelecimento::*base, TEstabelecimento::*valor;
            Currency TRelatorio::*baseRel, TRelatorio::*valorRel;
        };
        using E = TEstabelecimento;
        using R = TRelatorio;
        // Indexed by BDCATEG, so the order of the rows is fixed: 0 to 2 as TipoCateg returns them
        // and 3 for payments abroad.
        static const Grupo grupos[] = {
            {&E::FBaseESocialColabIRRF, &E::FValoresESocialColabIRRF, &R::FBaseColabESocialIRRF,
             &R::FValorColabESocialIRRF},
            {&E::FBaseESocialContribIRRF, &E::FValoresESocialContribIRRF, &R::FBaseContribESocialIRRF,
             &R::FValorContribESocialIRRF},
            {&E::FBaseESocialAutonomoIRRF, &E::FValoresESocialAutonomoIRRF, &R::FBaseAutonomoESocialIRRF,
             &R::FValorAutonomoESocialIRRF},
            {&E::FBaseESocialExteriorIRRF, &E::FValoresESocialExteriorIRRF, &R::FBaseExteriorESocialIRRF,
             &R::FValorExteriorESocialIRRF},
        };
        // Keeps the array index in range. A row with -1 adds to no total, yet it still reaches the
        // per-CPF comparison below.
        if (categ >= 0 && categ <= 3) {
            const Grupo &g = grupos[categ];
            e->*g.base += base;
            e->*g.valor += valor;
            this->*g.baseRel += base;
            this->*g.valorRel += valor;
        }
        // Computed again from the four parts on each row instead of incremented, so several rows
        // of one establishment do not count twice.
        e->FBaseESocialTotalIRRF = e->FBaseESocialColabIRRF + e->FBaseESocialContribIRRF + e->FBaseESocialAutonomoIRRF +
                                   e->FBaseESocialExteriorIRRF;
        e->FValoresESocialTotalIRRF = e->FValoresESocialColabIRRF + e->FValoresESocialContribIRRF +
                                      e->FValoresESocialAutonomoIRRF + e->FValoresESocialExteriorIRRF;
        FTotalValorESocialIRRF =
            FValorColabESocialIRRF + FValorContribESocialIRRF + FValorAutonomoESocialIRRF + FValorExteriorESocialIRRF;
        // Once in the map, the establishment is found by the next row with the same number. Moving
        // the pointer does not move the object, and the amounts were already added through e.
        if (novo) {
            if (!ListaTemInscricao(FOrdemEstab, insc))
                FOrdemEstab.insert("4." + insc);
            FEstabelecimentosESocial.emplace("4." + insc, std::move(novo));
        }
        // The comparison is optional. It receives the CPF as stored, normally with punctuation,
        // and the payroll side must use the same form to meet it.
        if (FDIFIRRF_Individual)
            FDIFIRRF_Individual->AddValoreSocial(codEmp, codCol, codTer > 0, cpf, base, valor);
    }
}

} // namespace folha
