#include "platform/jovconn/uConexao.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/FalhaDoBanco.h"
#include "platform/jovconn/uConexaoTexto.h"
#include "platform/jovconn/uTemposDosComandos.h"
#include "platform/jovconn/uVigiaDeAbertura.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace folha {

namespace conexao_detail {

using namespace Firebird;

constexpr int DateOffset = 15018; // Firebird counts days from 1858-11-17; TDateTime from 1899-12-30
constexpr unsigned CharsetUtf8 = 4;
constexpr unsigned TicksPerDay = 864000000; // Firebird keeps the time of day in 1/10000 s
constexpr unsigned MaxVarchar = 32765;
//! Statements kept prepared: enough for every statement a calculation repeats, while the texts built
//! with an employee's codes, used once, do not pile up for the whole run.
constexpr size_t MaxPrepared = 256;
//! Input shapes kept per statement (texts of very different lengths coerce to different shapes).
constexpr size_t MaxCoerced = 32;

IMaster *Master() {
    static IMaster *master = fb_get_master_interface();
    return master;
}

//! A status wrapper that throws FbException and is disposed with the scope.
struct Status {
    ThrowStatusWrapper w{Master()->getStatus()};
    ~Status() { w.dispose(); }
    ThrowStatusWrapper *operator&() { return &w; }
};

std::string FormatStatus(const FbException &e) {
    char buf[2048];
    Master()->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
    return buf;
}

[[noreturn]] void Raise(const FbException &e, const std::string &what);

std::string Summary(const std::string &sql) {
    std::string s = Trim(sql);
    return s.size() > 2000 ? s.substr(0, 2000) + "..." : s;
}

//! A TDateTime as Firebird's day and time of day; a time that rounds to midnight starts the next day.
//! A TDateTime holds only days of the years 1 to 9999, so the day fits an int.
ISC_TIMESTAMP ToTimestamp(TDateTime date) {
    double days = date.Days();
    int day = static_cast<int>(std::floor(days));
    auto ticks = std::llround((days - day) * double(TicksPerDay));
    if (ticks >= TicksPerDay) {
        ++day;
        ticks -= TicksPerDay;
    }
    ISC_TIMESTAMP ts;
    ts.timestamp_date = day + DateOffset;
    ts.timestamp_time = static_cast<ISC_TIME>(ticks);
    return ts;
}

bool IsRemote(const std::string &database) {
    // "host:/path" or "host/port:/path"; a drive letter "C:\" is not a host, and a folder before the colon
    // ("dir/x:y.fdb", "/tmp/x:y.fdb") makes it a local file's name.
    const auto colon = database.find(':');
    if (colon == std::string::npos || colon < 2)
        return false;
    const std::string host = database.substr(0, colon);
    const auto slash = host.find('/');
    if (slash == std::string::npos)
        return true;
    return slash > 0 && slash + 1 < host.size() && host.find_first_not_of("0123456789", slash + 1) == std::string::npos;
}

//! Whether Firebird's status holds the error `code` among its parts.
bool HasError(const FbException &e, intptr_t code) {
    for (const intptr_t *v = e.getStatus()->getErrors(); *v != isc_arg_end; v += *v == isc_arg_cstring ? 3 : 2)
        if (v[0] == isc_arg_gds && v[1] == code)
            return true;
    return false;
}

//! Whether the operating system's error `code` (errno) is among the parts of Firebird's status. A server
//! sends it as its own text (Linux or Windows), which is matched instead.
bool HasSystemError(const FbException &e, intptr_t code, std::initializer_list<const char *> server_texts) {
    for (const intptr_t *v = e.getStatus()->getErrors(); *v != isc_arg_end; v += *v == isc_arg_cstring ? 3 : 2) {
        if (v[0] == isc_arg_unix && v[1] == code)
            return true;
        if (v[0] == isc_arg_interpreted)
            for (const char *text : server_texts)
                if (std::strstr(reinterpret_cast<const char *>(v[1]), text))
                    return true;
    }
    return false;
}

thread_local FalhaDoBanco t_falha;

CausaDaFalha Causa(const FbException &e, const std::string &texto) {
    if (HasSystemError(e, ENOSPC, {"No space left on device", "not enough space on the disk"}))
        return CausaDaFalha::DiscoCheio;
    if (HasError(e, isc_read_only_database))
        return CausaDaFalha::BancoSomenteLeitura;
    if ((HasError(e, isc_io_error) || HasError(e, isc_io_write_err) || HasError(e, isc_io_open_err)) &&
        HasSystemError(e, EACCES, {"Permission denied", "Access is denied"}))
        return CausaDaFalha::ArquivoSomenteLeitura;
    if (HasError(e, isc_lock_timeout))
        return CausaDaFalha::EsperaEsgotada;
    if (HasError(e, isc_unique_key_violation) || HasError(e, isc_no_dup))
        return CausaDaFalha::ChaveRepetida;
    // Firebird tells "cannot update erased record" by its text only.
    if (HasError(e, isc_update_conflict) || HasError(e, isc_deadlock) || HasError(e, isc_lock_conflict) ||
        HasError(e, isc_record_lock) || texto.find("cannot update erased record") != std::string::npos)
        return CausaDaFalha::Conflito;
    if (HasError(e, isc_net_read_err) || HasError(e, isc_net_write_err) || HasError(e, isc_network_error) ||
        HasError(e, isc_conn_lost) || HasError(e, isc_att_shutdown) || HasError(e, isc_shutdown))
        return CausaDaFalha::ConexaoPerdida;
    return CausaDaFalha::Outra;
}

//! Raises the error with the statement, and notes its class for the thread (the first one counts).
[[noreturn]] void Raise(const FbException &e, const std::string &what) {
    const std::string texto = FormatStatus(e);
    if (t_falha.causa == CausaDaFalha::Nenhuma)
        t_falha = {Causa(e, texto), texto};
    if (HasError(e, isc_no_priv))
        throw ESemPermissao(texto + "\n" + what);
    if (HasError(e, isc_read_only_trans))
        throw EDatabaseError("Uma consulta não grava no banco de dados: a transação é somente de leitura.\n" + texto +
                             "\n" + what);
    throw EDatabaseError(texto + "\n" + what);
}

bool FileMissing(const FbException &e) {
    return HasError(e, isc_io_open_err) &&
           HasSystemError(e, ENOENT, {"No such file or directory", "cannot find the file", "cannot find the path"});
}

bool FileExists(const FbException &e) {
    return HasError(e, isc_io_create_err) && HasSystemError(e, EEXIST, {"File exists", "The file exists"});
}

//! The errors of reaching a database that a user can act on, told plainly; anything else is left to the
//! caller. The login's password is never part of a message.
void RaiseConnectionError(const FbException &e, const std::string &database) {
    if (HasError(e, isc_login) || HasError(e, isc_login_error))
        throw EDadosInvalidos("O servidor recusou o usuário ou a senha (FOLHA_DB_USER / FOLHA_DB_PASSWORD) para o " +
                              std::string("banco de dados ") + database + ".");
    if (HasError(e, isc_network_error) || HasError(e, isc_net_connect_err))
        throw EDatabaseError("O servidor do banco de dados " + database +
                             " não respondeu; veja se ele está no ar, o nome do computador e a porta.");
}

//! With FOLHA_SQL_LOG naming a file, every statement a connection prepares is appended to it, one a
//! line: what a command sends to the database, for checking that no statement grows with the data.
void RegistraComando(const std::string &sql) {
    static const char *const arquivo = std::getenv("FOLHA_SQL_LOG");
    if (!arquivo || !*arquivo)
        return;
    static std::mutex trava;
    std::string linha = sql;
    std::replace(linha.begin(), linha.end(), '\n', ' ');
    const std::lock_guard<std::mutex> guarda(trava);
    if (std::FILE *f = std::fopen(arquivo, "a")) {
        std::fprintf(f, "%s\n", linha.c_str());
        std::fclose(f);
    }
}

std::string EnvOr(const char *name, const char *fallback) {
    const char *v = std::getenv(name);
    return v && *v ? v : fallback;
}

IXpbBuilder *MakeDpb(Status &st, bool creating, int force_write = -1) {
    IXpbBuilder *dpb = Master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, EnvOr("FOLHA_DB_USER", "SYSDBA").c_str());
    std::string password = EnvOr("FOLHA_DB_PASSWORD", "");
    if (!password.empty())
        dpb->insertString(&st, isc_dpb_password, password.c_str());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    if (creating) {
        dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(&st, isc_dpb_page_size, 16384);
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    }
    if (force_write >= 0)
        dpb->insertInt(&st, isc_dpb_force_write, force_write);
    return dpb;
}

//! Where each column of a message lies and how to read it.
struct Column {
    TColumnInfo info;
    unsigned type = 0, offset = 0, null_offset = 0, length = 0, sub_type = 0;
    int scale = 0;
};

struct Prepared {
    IStatement *stmt = nullptr;
    IMessageMetadata *in = nullptr;
    IMessageMetadata *out = nullptr;
    std::vector<Column> columns;
    std::vector<unsigned> in_types; //!< declared type of each parameter
    unsigned out_length = 0;
    unsigned in_count = 0;
    bool is_select = false;
    std::list<const std::string *>::iterator uso; //!< its place in the connection's recently-used list
    //! Input metadata coerced to the Variant types of a call, by their signature.
    std::unordered_map<std::string, std::pair<IMessageMetadata *, std::vector<Column>>> coerced;
    std::vector<unsigned char> in_buffer, out_buffer;

    void ReleaseCoerced() {
        for (auto &[k, v] : coerced)
            v.first->release();
        coerced.clear();
    }

    ~Prepared() {
        ReleaseCoerced();
        if (in)
            in->release();
        if (out)
            out->release();
        if (stmt)
            stmt->release();
    }
};

std::vector<Column> Describe(Status &st, IMessageMetadata *meta) {
    std::vector<Column> cols(meta->getCount(&st));
    for (unsigned i = 0; i < cols.size(); ++i) {
        Column &c = cols[i];
        c.type = meta->getType(&st, i) & ~1u;
        c.offset = meta->getOffset(&st, i);
        c.null_offset = meta->getNullOffset(&st, i);
        c.length = meta->getLength(&st, i);
        c.scale = meta->getScale(&st, i);
        c.sub_type = meta->getSubType(&st, i);
        const char *alias = meta->getAlias(&st, i);
        c.info.name = alias && *alias ? alias : meta->getField(&st, i);
        c.info.scale = -c.scale;
        switch (c.type) {
        case SQL_TEXT:
        case SQL_VARYING:
            c.info.type = VarType::Text;
            c.info.size = int(c.length / (meta->getCharSet(&st, i) == CharsetUtf8 ? 4 : 1));
            break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            c.info.type = c.scale == 0 ? VarType::Integer : c.scale >= -4 ? VarType::Money : VarType::Real;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT: c.info.type = VarType::Real; break;
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP: c.info.type = VarType::Date; break;
        case SQL_BOOLEAN: c.info.type = VarType::Boolean; break;
        case SQL_BLOB:
            c.info.type = VarType::Text;
            c.info.blob = true;
            break;
        default: c.info.type = VarType::Null; break;
        }
    }
    return cols;
}

int64_t Pow10(int n) {
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace conexao_detail

using namespace conexao_detail;

struct TConexao::Impl {
    std::string database;
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr; // the explicit transaction, when one is open
    //! Reads outside an explicit transaction share one read-only read-committed transaction kept open:
    //! it sees every commit at each statement and writes nothing when it starts or ends, where a
    //! read-write transaction per statement costs a synchronous page write at its commit (~2 ms).
    ITransaction *leitura = nullptr;
    //! An explicit transaction asked for and not begun yet: it begins with its first statement that
    //! may write. Until then its reads go through `leitura`, which sees the same committed rows, so a
    //! transaction that only reads (most of an employee's calculation) costs no commit at all.
    bool pendente = false;
    //! The explicit transaction only reads (StartReadOnlyTransaction).
    bool somenteLeitura = false;
    std::unordered_map<std::string, std::unique_ptr<Prepared>> cache;
    //! The cached statements' texts, most recently used first: the least used one leaves a full cache,
    //! so the statements a run repeats stay prepared however many one-off statements come between.
    std::list<const std::string *> recentes;
    //! The reference month W_ANOMES this attachment was last given (a session variable: no commit nor
    //! rollback undoes it, and no statement of the schema sets it): set again to the same month, as the
    //! month-dependent reads do before each reading, it costs no round trip.
    std::optional<std::string> anomes;
    //! Tables this attachment found (TableExists): the schema's tables are not dropped while the system
    //! runs, so a table found stays found until a statement of this attachment drops or recreates one.
    std::unordered_set<std::string> tabelas;
    //! The values reserved ahead of each generator (ReservaValores): the next to give and the last.
    std::unordered_map<std::string, std::pair<int64_t, int64_t>> reservados;
    void EsqueceTabelasSeRemove(const std::string &sql) {
        if (tabelas.empty())
            return;
        const size_t ini = sql.find_first_not_of(" \t\r\n");
        if (ini == std::string::npos)
            return;
        const auto comeca = [&](const char *palavra) {
            const size_t n = std::char_traits<char>::length(palavra);
            return sql.size() - ini >= n && SameText(std::string_view(sql).substr(ini, n), palavra);
        };
        if (comeca("drop") || comeca("recreate"))
            tabelas.clear();
    }

    ~Impl() {
        recentes.clear();
        cache.clear();
        try {
            Status st;
            if (leitura) {
                leitura->commit(&st);
                leitura = nullptr;
            }
            if (tra) {
                tra->rollback(&st);
                tra = nullptr;
            }
            if (att) {
                att->detach(&st);
                att = nullptr;
            }
        } catch (const FbException &) {
            // A connection that cannot close cleanly is dropped.
        }
        if (leitura)
            leitura->release();
        if (tra)
            tra->release();
        if (att)
            att->release();
    }

    //! A read-committed transaction; a snapshot one (isc_tpb_concurrency) when asked, which sees every
    //! statement's rows as they stood when it began.
    ITransaction *Begin(Status &st, bool somenteLeitura = false, bool instantaneo = false) {
        IXpbBuilder *tpb = Master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        if (instantaneo)
            tpb->insertTag(&st, isc_tpb_concurrency);
        else {
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, isc_tpb_rec_version);
        }
        // A row held by a program that stalls fails the write after a while instead of waiting for ever.
        const int espera = somenteLeitura ? -1 : EsperaPorBloqueio();
        tpb->insertTag(&st, espera == 0 ? isc_tpb_nowait : isc_tpb_wait);
        if (espera > 0)
            tpb->insertInt(&st, isc_tpb_lock_timeout, espera);
        tpb->insertTag(&st, somenteLeitura ? isc_tpb_read : isc_tpb_write);
        ITransaction *t = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
        return t;
    }

    //! The shared read-only transaction, started on first use.
    ITransaction *Leitura(Status &st) {
        if (!leitura)
            leitura = Begin(st, true);
        return leitura;
    }

    //! Begins the explicit transaction asked for, if it has not begun yet.
    void IniciaPendente(Status &st) {
        if (pendente && !tra)
            tra = Begin(st);
        pendente = false;
    }

    //! Runs `fn(transaction)` in the explicit transaction, or in a fresh one committed on success.
    template <class Fn> void InTransaction(Status &st, Fn &&fn) {
        IniciaPendente(st);
        if (tra) {
            fn(tra);
            return;
        }
        ITransaction *t = Begin(st);
        try {
            fn(t);
            t->commit(&st);
        } catch (...) {
            try {
                Status st2;
                t->rollback(&st2);
            } catch (const FbException &) {
                t->release();
            }
            throw;
        }
    }

    //! The statement prepared for this very text, if any, as the most recently used.
    Prepared *Procura(const std::string &sql) {
        auto it = cache.find(sql);
        if (it == cache.end())
            return nullptr;
        recentes.splice(recentes.begin(), recentes, it->second->uso);
        return it->second.get();
    }

    Prepared &Prepare(Status &st, ITransaction *t, const std::string &sql) {
        if (Prepared *p = Procura(sql))
            return *p;
        RegistraComando(sql);
        // Nothing prepared is in use between calls (every call prepares first, then binds and runs).
        if (cache.size() >= MaxPrepared) {
            cache.erase(*recentes.back());
            recentes.pop_back();
        }
        auto p = std::make_unique<Prepared>();
        p->stmt = att->prepare(&st, t, 0, sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        p->in = p->stmt->getInputMetadata(&st);
        p->out = p->stmt->getOutputMetadata(&st);
        p->in_count = p->in->getCount(&st);
        for (unsigned i = 0; i < p->in_count; ++i)
            p->in_types.push_back(p->in->getType(&st, i) & ~1u);
        p->columns = Describe(st, p->out);
        p->out_length = p->out->getMessageLength(&st);
        p->out_buffer.resize(p->out_length + 8);
        unsigned type = p->stmt->getType(&st);
        p->is_select = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        auto novo = cache.emplace(sql, std::move(p)).first;
        recentes.push_front(&novo->first);
        novo->second->uso = recentes.begin();
        return *novo->second;
    }

    //! Input message for the parameters: the statement's metadata coerced to the Variants' own types.
    IMessageMetadata *BindParams(Status &st, Prepared &p, const std::vector<Variant> &params, ITransaction *t) {
        if (params.size() != p.in_count)
            throw EDatabaseError("Número de parâmetros incorreto: " + std::to_string(params.size()) + " para " +
                                 std::to_string(p.in_count));
        if (p.in_count == 0)
            return nullptr;
        // A text for a blob parameter goes in as a blob of its own, of any length.
        auto as_blob = [&](unsigned i) { return params[i].Type() == VarType::Text && p.in_types[i] == SQL_BLOB; };
        std::string signature;
        for (unsigned i = 0; i < p.in_count; ++i) {
            const Variant &v = params[i];
            signature += char('A' + int(v.Type()));
            if (v.Type() == VarType::Text && !as_blob(i)) {
                size_t n = 32;
                while (n < v.Get<std::string>()->size())
                    n *= 2;
                signature += std::to_string(n) + ",";
            }
        }
        auto it = p.coerced.find(signature);
        if (it == p.coerced.end()) {
            if (p.coerced.size() >= MaxCoerced)
                p.ReleaseCoerced();
            IMetadataBuilder *b = p.in->getBuilder(&st);
            for (unsigned i = 0; i < p.in_count; ++i) {
                const Variant &v = params[i];
                switch (v.Type()) {
                case VarType::Null: break;
                case VarType::Boolean: b->setType(&st, i, SQL_BOOLEAN + 1); b->setLength(&st, i, 1); break;
                case VarType::Integer:
                    b->setType(&st, i, SQL_INT64 + 1); b->setLength(&st, i, 8); b->setScale(&st, i, 0); break;
                case VarType::Money:
                    b->setType(&st, i, SQL_INT64 + 1); b->setLength(&st, i, 8); b->setScale(&st, i, -4); break;
                case VarType::Real:
                    b->setType(&st, i, SQL_DOUBLE + 1);
                    b->setLength(&st, i, 8);
                    b->setScale(&st, i, 0);
                    break;
                case VarType::Date:
                    b->setType(&st, i, SQL_TIMESTAMP + 1);
                    b->setLength(&st, i, 8);
                    b->setScale(&st, i, 0);
                    break;
                case VarType::Text: {
                    if (as_blob(i))
                        break; // the statement's own blob parameter
                    size_t n = 32;
                    while (n < v.Get<std::string>()->size())
                        n *= 2;
                    if (n > MaxVarchar)
                        n = MaxVarchar;
                    b->setType(&st, i, SQL_VARYING + 1);
                    b->setLength(&st, i, unsigned(n));
                    b->setCharSet(&st, i, CharsetUtf8);
                    b->setSubType(&st, i, 0);
                    b->setScale(&st, i, 0);
                    break;
                }
                }
            }
            IMessageMetadata *meta = b->getMetadata(&st);
            b->release();
            it = p.coerced.emplace(signature, std::make_pair(meta, Describe(st, meta))).first;
        }
        IMessageMetadata *meta = it->second.first;
        const auto &cols = it->second.second;
        p.in_buffer.assign(meta->getMessageLength(&st) + 8, 0);
        unsigned char *buf = p.in_buffer.data();
        for (unsigned i = 0; i < p.in_count; ++i) {
            const Variant &v = params[i];
            const Column &c = cols[i];
            auto *null_flag = reinterpret_cast<short *>(buf + c.null_offset);
            *null_flag = v.IsNull() ? -1 : 0;
            unsigned char *at = buf + c.offset;
            switch (v.Type()) {
            case VarType::Null: break;
            case VarType::Boolean: *at = *v.Get<bool>() ? 1 : 0; break;
            case VarType::Integer: std::memcpy(at, v.Get<int64_t>(), 8); break;
            case VarType::Money: {
                int64_t raw = v.Get<Currency>()->Raw();
                std::memcpy(at, &raw, 8);
                break;
            }
            case VarType::Real: std::memcpy(at, v.Get<double>(), 8); break;
            case VarType::Date: {
                ISC_TIMESTAMP ts = ToTimestamp(*v.Get<TDateTime>());
                std::memcpy(at, &ts, sizeof ts);
                break;
            }
            case VarType::Text: {
                const std::string &s = *v.Get<std::string>();
                if (as_blob(i)) {
                    ISC_QUAD id = WriteBlob(st, t, s);
                    std::memcpy(at, &id, sizeof id);
                    break;
                }
                if (s.size() > c.length)
                    throw EDatabaseError("Texto longo demais para o parâmetro " + std::to_string(i + 1));
                auto len = static_cast<unsigned short>(s.size());
                std::memcpy(at, &len, 2);
                std::memcpy(at + 2, s.data(), s.size());
                break;
            }
            }
        }
        return meta;
    }

    ISC_QUAD WriteBlob(Status &st, ITransaction *t, const std::string &text) {
        ISC_QUAD id;
        IBlob *blob = att->createBlob(&st, t, &id, 0, nullptr);
        try {
            for (size_t at = 0; at < text.size(); at += MaxVarchar)
                blob->putSegment(&st, unsigned(std::min<size_t>(MaxVarchar, text.size() - at)), text.data() + at);
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
        return id;
    }

    std::string ReadBlob(Status &st, ITransaction *t, ISC_QUAD id) {
        IBlob *blob = att->openBlob(&st, t, &id, 0, nullptr);
        std::string out;
        char buf[16384];
        for (;;) {
            unsigned got = 0;
            int rc = blob->getSegment(&st, sizeof buf, buf, &got);
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                out.append(buf, got);
            else
                break;
        }
        blob->close(&st);
        return out;
    }

    Variant ReadValue(Status &st, ITransaction *t, const Column &c, const unsigned char *buf) {
        if (*reinterpret_cast<const short *>(buf + c.null_offset))
            return Variant();
        const unsigned char *at = buf + c.offset;
        auto scaled = [&](int64_t v) -> Variant {
            if (c.scale == 0)
                return Variant(v);
            if (c.scale >= -4) {
                int64_t raw;
                if (__builtin_mul_overflow(v, Pow10(4 + c.scale), &raw))
                    throw EDatabaseError("Valor fora do limite da moeda na coluna " + c.info.name);
                return Variant(Currency::FromRaw(raw));
            }
            return Variant(static_cast<double>(v) / static_cast<double>(Pow10(-c.scale)));
        };
        switch (c.type) {
        case SQL_VARYING: {
            unsigned short len;
            std::memcpy(&len, at, 2);
            return Variant(std::string(reinterpret_cast<const char *>(at + 2), len));
        }
        case SQL_TEXT: {
            std::string s(reinterpret_cast<const char *>(at), c.length);
            while (!s.empty() && s.back() == ' ')
                s.pop_back();
            return Variant(std::move(s));
        }
        case SQL_SHORT: { int16_t v; std::memcpy(&v, at, 2); return scaled(v); }
        case SQL_LONG: { int32_t v; std::memcpy(&v, at, 4); return scaled(v); }
        case SQL_INT64: { int64_t v; std::memcpy(&v, at, 8); return scaled(v); }
        case SQL_FLOAT: { float v; std::memcpy(&v, at, 4); return Variant(double(v)); }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: { double v; std::memcpy(&v, at, 8); return Variant(v); }
        case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, at, 4);
            return Variant(TDateTime(double(int(d) - DateOffset)));
        }
        case SQL_TYPE_TIME: {
            ISC_TIME tm;
            std::memcpy(&tm, at, 4);
            return Variant(TDateTime(tm / double(TicksPerDay)));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, at, sizeof ts);
            return Variant(
                TDateTime(double(int(ts.timestamp_date) - DateOffset) + ts.timestamp_time / double(TicksPerDay)));
        }
        case SQL_BOOLEAN: return Variant(*at != 0);
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, at, sizeof id);
            return Variant(ReadBlob(st, t, id));
        }
        default: return Variant();
        }
    }
};

TConexao::TConexao(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TConexao::~TConexao() = default;

const std::string &TConexao::Database() const { return impl_->database; }

void TConexao::ApagarBanco() {
    Impl &i = *impl_;
    i.recentes.clear();
    i.cache.clear();
    try {
        Status st;
        if (i.leitura) {
            i.leitura->commit(&st);
            i.leitura = nullptr;
        }
        if (i.tra) {
            i.tra->rollback(&st);
            i.tra = nullptr;
        }
        i.pendente = false;
        i.att->dropDatabase(&st);
        i.att = nullptr;
    } catch (const FbException &e) {
        throw EDatabaseError("Não foi possível apagar o banco de dados " + i.database + ": " + FormatStatus(e));
    }
}

std::unique_ptr<TConexao> TConexao::Abrir(const std::string &database) {
    EsperaPorBloqueio(); // a bad setting is refused before anything is opened
    auto impl = std::make_unique<Impl>();
    impl->database = database;
    try {
        Status st;
        IXpbBuilder *dpb = MakeDpb(st, false);
        const TVigiaDeAbertura vigia = VigiaAbertura(database);
        impl->att = Master()->getDispatcher()->attachDatabase(&st, database.c_str(), dpb->getBufferLength(&st),
                                                              dpb->getBuffer(&st));
        dpb->dispose();
    } catch (const FbException &e) {
        // Embedded Firebird gives a database file to one process at a time.
        if (HasError(e, isc_already_opened) || HasError(e, isc_lock_timeout))
            throw EDatabaseError("O banco de dados " + database +
                                 " está em uso por outro programa; feche esse programa e tente de novo.");
        if (HasError(e, isc_bad_db_format) || HasError(e, isc_wrong_ods))
            throw EDadosInvalidos("O arquivo " + database + " não é um banco de dados do folha.");
        RaiseConnectionError(e, database);
        if (FileMissing(e))
            throw EBancoInexistente("O banco de dados " + database +
                                    " não existe; crie-o com folha init (vazio) ou folha demo.");
        throw EDatabaseError("Não foi possível abrir o banco de dados " + database + ": " + FormatStatus(e));
    }
    return std::unique_ptr<TConexao>(new TConexao(std::move(impl)));
}

bool TConexao::Existe(const std::string &database) {
    try {
        Abrir(database);
        return true;
    } catch (const EBancoInexistente &) {
        return false;
    }
}

void TConexao::LigarEscritaSincrona(const std::string &database) {
    try {
        Status st;
        IXpbBuilder *dpb = MakeDpb(st, false, 1);
        const TVigiaDeAbertura vigia = VigiaAbertura(database);
        IAttachment *att = Master()->getDispatcher()->attachDatabase(&st, database.c_str(), dpb->getBufferLength(&st),
                                                                     dpb->getBuffer(&st));
        dpb->dispose();
        att->detach(&st);
    } catch (const FbException &e) {
        throw EDatabaseError("Não foi possível abrir o banco de dados " + database + ": " + FormatStatus(e));
    }
}

bool BancoRemoto(const std::string &database) { return IsRemote(database); }

FalhaDoBanco PrimeiraFalhaDoBanco() { return t_falha; }

void EsqueceFalhaDoBanco() { t_falha = FalhaDoBanco(); }

int EsperaPorBloqueio() {
    const char *valor = std::getenv("FOLHA_LOCK_TIMEOUT");
    if (!valor || !*valor)
        return 30;
    char *fim = nullptr;
    errno = 0;
    const long segundos = std::strtol(valor, &fim, 10);
    if (errno || *fim || fim == valor || segundos < 0 || segundos > 32767 || !std::isdigit((unsigned char)*valor))
        throw EDadosInvalidos("FOLHA_LOCK_TIMEOUT deve ser um número de segundos de 0 a 32767, não \"" +
                              std::string(valor) + "\".");
    return static_cast<int>(segundos);
}

void EncerraFirebird() {
    try {
        Status st;
        Master()->getDispatcher()->shutdown(&st, 0, fb_shutrsn_app_stopped);
    } catch (const FbException &) {
        // The program is ending: nothing more to do with an engine that will not stop cleanly.
    }
}

std::unique_ptr<TConexao> TConexao::Criar(const std::string &database, bool escrita_sincrona) {
    if (!IsRemote(database) && std::filesystem::exists(database))
        throw EDadosInvalidos("O arquivo " + database + " já existe; o banco de dados não foi criado.");
    auto impl = std::make_unique<Impl>();
    impl->database = database;
    try {
        Status st;
        IXpbBuilder *dpb = MakeDpb(st, true, escrita_sincrona ? -1 : 0);
        const TVigiaDeAbertura vigia = VigiaAbertura(database);
        impl->att = Master()->getDispatcher()->createDatabase(&st, database.c_str(), dpb->getBufferLength(&st),
                                                              dpb->getBuffer(&st));
        dpb->dispose();
    } catch (const FbException &e) {
        RaiseConnectionError(e, database);
        if (FileExists(e))
            throw EDadosInvalidos("O banco de dados " + database + " já existe; o banco de dados não foi criado.");
        throw EDatabaseError("Não foi possível criar o banco de dados " + database + ": " + FormatStatus(e));
    }
    return std::unique_ptr<TConexao>(new TConexao(std::move(impl)));
}

void TConexao::StartTransaction() {
    if (impl_->tra || impl_->pendente)
        throw EInternalError("Já existe uma transação aberta na conexão");
    impl_->pendente = true;
}

void TConexao::StartReadOnlyTransaction() {
    if (impl_->tra || impl_->pendente)
        throw EInternalError("Já existe uma transação aberta na conexão");
    try {
        Status st;
        impl_->tra = impl_->Begin(st, true, true);
        impl_->somenteLeitura = true;
    } catch (const FbException &e) {
        Raise(e, "início de uma transação somente de leitura");
    }
}

bool TConexao::InReadOnlyTransaction() const { return impl_->tra && impl_->somenteLeitura; }

void TConexao::Commit() {
    impl_->pendente = false;
    impl_->somenteLeitura = false;
    if (!impl_->tra)
        return;
    static const std::string comando = "commit";
    tempos_comandos::TMedida medida(comando);
    try {
        Status st;
        impl_->tra->commit(&st);
        impl_->tra = nullptr;
    } catch (const FbException &e) {
        // A transaction that cannot commit is undone, so that the connection does not stay inside it.
        ITransaction *t = impl_->tra;
        impl_->tra = nullptr;
        try {
            Status st2;
            t->rollback(&st2);
        } catch (const FbException &) {
            t->release();
        }
        Raise(e, "commit");
    }
}

void TConexao::Rollback() {
    impl_->pendente = false;
    impl_->somenteLeitura = false;
    if (!impl_->tra)
        return;
    ITransaction *t = impl_->tra;
    impl_->tra = nullptr;
    try {
        Status st;
        t->rollback(&st);
    } catch (const FbException &e) {
        t->release();
        Raise(e, "rollback");
    }
}

bool TConexao::InTransaction() const { return impl_->tra != nullptr || impl_->pendente; }

// Savepoint names change with every script: they are not kept prepared.
void TConexao::Savepoint(const std::string &name) { ExecuteImmediate("SAVEPOINT " + name); }
void TConexao::RollbackToSavepoint(const std::string &name) { ExecuteImmediate("ROLLBACK TO SAVEPOINT " + name); }
void TConexao::ReleaseSavepoint(const std::string &name) { ExecuteImmediate("RELEASE SAVEPOINT " + name); }

size_t TConexao::PreparedCount() const { return impl_->cache.size(); }

TQueryResult TConexao::Query(const std::string &sql, const std::vector<Variant> &params) {
    tempos_comandos::TMedida medida(sql);
    // A page's range of codes goes as bound values (see FaixaComoParametros); messages name the text given.
    // A text prepared as it stands has no such range: it is not looked over again.
    Prepared *pronto = impl_->Procura(sql);
    std::string comFaixa;
    std::vector<Variant> valoresComFaixa;
    const bool faixa = !pronto && FaixaComoParametros(sql, params, comFaixa, valoresComFaixa);
    const std::string &texto = faixa ? comFaixa : sql;
    const std::vector<Variant> &valores = faixa ? valoresComFaixa : params;
    const auto prepara = [&](Status &st, ITransaction *t) -> Prepared & {
        return pronto ? *pronto : impl_->Prepare(st, t, texto);
    };
    TQueryResult result;
    auto run = [&](Status &st, ITransaction *t, Prepared &p) {
        result = TQueryResult();
        IMessageMetadata *in = impl_->BindParams(st, p, valores, t);
        for (const auto &c : p.columns)
            result.columns.push_back(c.info);
        if (!p.is_select) {
            p.stmt->execute(&st, t, in, in ? p.in_buffer.data() : nullptr, p.out,
                            p.out_length ? p.out_buffer.data() : nullptr);
            if (!p.columns.empty()) {
                std::vector<Variant> row;
                for (const auto &c : p.columns)
                    row.push_back(impl_->ReadValue(st, t, c, p.out_buffer.data()));
                result.rows.push_back(std::move(row));
            }
            return;
        }
        IResultSet *rs = p.stmt->openCursor(&st, t, in, in ? p.in_buffer.data() : nullptr, p.out, 0);
        try {
            while (rs->fetchNext(&st, p.out_buffer.data()) == IStatus::RESULT_OK) {
                std::vector<Variant> row;
                row.reserve(p.columns.size());
                for (const auto &c : p.columns)
                    row.push_back(impl_->ReadValue(st, t, c, p.out_buffer.data()));
                result.rows.push_back(std::move(row));
            }
            rs->close(&st);
        } catch (...) {
            rs->release();
            throw;
        }
    };
    try {
        Status st;
        if (impl_->tra) {
            run(st, impl_->tra, prepara(st, impl_->tra));
            medida.Linhas(result.rows.size());
            return result;
        }
        ITransaction *leitura = impl_->Leitura(st);
        Prepared &p = prepara(st, leitura);
        if (p.is_select) {
            try {
                run(st, leitura, p);
                medida.Linhas(result.rows.size());
                return result;
            } catch (const FbException &e) {
                // A selectable procedure that writes runs again below in a transaction of its own.
                if (!HasError(e, isc_read_only_trans))
                    throw;
            }
        }
        impl_->InTransaction(st, [&](ITransaction *t) { run(st, t, p); });
    } catch (const FbException &e) {
        Raise(e, "SQL: " + Summary(sql));
    }
    medida.Linhas(result.rows.size());
    return result;
}

void TConexao::Execute(const std::string &sql, const std::vector<Variant> &params) {
    tempos_comandos::TMedida medida(sql);
    impl_->EsqueceTabelasSeRemove(sql);
    // As in Query: a range of codes goes bound, and a text prepared as it stands is not looked over again.
    Prepared *pronto = impl_->Procura(sql);
    std::string comFaixa;
    std::vector<Variant> valoresComFaixa;
    const bool faixa = !pronto && FaixaComoParametros(sql, params, comFaixa, valoresComFaixa);
    const std::string &texto = faixa ? comFaixa : sql;
    const std::vector<Variant> &valores = faixa ? valoresComFaixa : params;
    try {
        Status st;
        impl_->InTransaction(st, [&](ITransaction *t) {
            Prepared &p = pronto ? *pronto : impl_->Prepare(st, t, texto);
            IMessageMetadata *in = impl_->BindParams(st, p, valores, t);
            if (p.is_select) {
                IResultSet *rs = p.stmt->openCursor(&st, t, in, in ? p.in_buffer.data() : nullptr, p.out, 0);
                rs->close(&st);
                return;
            }
            p.stmt->execute(&st, t, in, in ? p.in_buffer.data() : nullptr, p.out,
                            p.out_length ? p.out_buffer.data() : nullptr);
        });
    } catch (const FbException &e) {
        Raise(e, "SQL: " + Summary(sql));
    }
}

void TConexao::ExecuteImmediate(const std::string &sql) {
    tempos_comandos::TMedida medida(sql);
    impl_->EsqueceTabelasSeRemove(sql);
    try {
        Status st;
        impl_->InTransaction(st, [&](ITransaction *t) {
            impl_->att->execute(&st, t, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
        });
    } catch (const FbException &e) {
        Raise(e, "SQL: " + Summary(sql));
    }
}

void TConexao::ExecuteScript(const std::string &script, const std::string &source_name) {
    for (const auto &stmt : SplitScript(script)) {
        if (SameText(stmt, "COMMIT") || SameText(stmt, "COMMIT WORK"))
            continue;
        try {
            ExecuteImmediate(stmt);
        } catch (const EDatabaseError &e) {
            throw EDatabaseError(source_name + ": " + e.what());
        }
    }
}

int64_t TConexao::GenId(const std::string &generator, int64_t step) {
    if (!IsIdentifier(generator))
        throw EDadosInvalidos("Nome de gerador inválido: " + generator);
    // The step is bound, so one prepared statement serves every step of a generator.
    auto r = Query("select gen_id(" + generator + ", cast(? as bigint)) from rdb$database", {Variant(step)});
    return r.rows.at(0).at(0).AsInt64();
}

int64_t TConexao::ReservaValores(const std::string &generator, int64_t count) {
    // A block serves a few hundred asks of a batch of employees; a larger ask takes a step of its own.
    constexpr int64_t Bloco = 500;
    count = std::max<int64_t>(count, 1);
    auto &[proximo, ultimo] = impl_->reservados.try_emplace(generator, 1, 0).first->second;
    if (ultimo - proximo + 1 < count) {
        const int64_t passo = std::max(count, Bloco);
        ultimo = GenId(generator, passo);
        proximo = ultimo - passo + 1;
    }
    const int64_t primeiro = proximo;
    proximo += count;
    return primeiro;
}

void TConexao::SetContext(const std::string &name, const Variant &value) {
    const bool anomes = name == "W_ANOMES" && !value.IsNull();
    if (anomes && impl_->anomes && *impl_->anomes == value.AsString())
        return;
    if (name == "W_ANOMES")
        impl_->anomes.reset(); // unknown until the statement has run
    Query("select rdb$set_context('USER_SESSION', ?, ?) from rdb$database",
          {Variant(name), value.IsNull() ? Variant() : Variant(value.AsString())});
    if (anomes)
        impl_->anomes = value.AsString();
}

Variant TConexao::GetContext(const std::string &name) {
    auto r = Query("select rdb$get_context('USER_SESSION', ?) from rdb$database", {Variant(name)});
    return r.rows.at(0).at(0);
}

std::vector<std::string> TConexao::PrimaryKey(const std::string &table) {
    auto r = Query("select trim(s.rdb$field_name) from rdb$relation_constraints c "
                   "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                   "where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY' "
                   "order by s.rdb$field_position",
                   {Variant(UpperCase(table))});
    std::vector<std::string> cols;
    for (auto &row : r.rows)
        cols.push_back(row[0].AsString());
    return cols;
}

bool TConexao::TableExists(const std::string &table) {
    const std::string nome = UpperCase(table);
    if (impl_->tabelas.count(nome))
        return true;
    auto r = Query("select count(*) from rdb$relations where rdb$relation_name = ?", {Variant(nome)});
    const bool existe = r.rows.at(0).at(0).AsInt64() > 0;
    if (existe)
        impl_->tabelas.insert(nome);
    return existe;
}

namespace conexao_detail {
// The main thread's connection is the process's: every thread sees it until the thread sets one of
// its own (a worker of a parallel run holds its own attachment, used by its own data sets only).
const std::thread::id g_thread_principal = std::this_thread::get_id();
std::atomic<TConexao *> g_processo{nullptr};
thread_local TConexao *t_propria = nullptr;
thread_local bool t_tem_propria = false;
} // namespace conexao_detail

TLeituraConsulta::TLeituraConsulta(TConexao *prConexao) {
    if (prConexao && !prConexao->InTransaction()) {
        prConexao->StartReadOnlyTransaction();
        FConexao = prConexao;
    }
}

TLeituraConsulta::~TLeituraConsulta() {
    if (!FConexao || !FConexao->InReadOnlyTransaction())
        return;
    try {
        FConexao->Commit(); // it wrote nothing: the commit only ends it
    } catch (const std::exception &) {
        // A snapshot that cannot end cleanly goes with the attachment.
    }
}

TConexao *ConexaoAtual() {
    TConexao *atual = t_tem_propria ? t_propria : g_processo.load();
    if (!atual)
        throw EInternalError("Nenhum banco de dados aberto");
    return atual;
}

TConexao *SetConexaoAtual(TConexao *conexao) {
    if (std::this_thread::get_id() == g_thread_principal)
        return g_processo.exchange(conexao);
    TConexao *old = t_tem_propria ? t_propria : g_processo.load();
    t_propria = conexao;
    t_tem_propria = true;
    return old;
}

} // namespace folha
