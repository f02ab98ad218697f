/*
 * Runs one blocking HTTP(S) exchange through a fresh libcurl easy handle and turns the outcome
 * into an HttpResult. Post fills in options for Send, Send queues a job on Net's pool, and there
 * Perform does the exchange and Deliver hands the result to the callback. During the transfer curl
 * calls back into OnData, OnProgress and OnSslContext, which work on an Exchange that lives on
 * Perform's stack. The extra CA path outlives single requests and is guarded by a mutex.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Net.h"

namespace engine {

namespace {

constexpr int kDefaultTimeoutMs = 10000;

// The path can be set on one thread while workers read it, so both accessors lock, and CaFile
// hands out a copy.
struct ClientState {
    std::mutex mutex;
    std::string caFile;
};

ClientState& State() {
    static ClientState state;
    return state;
}

// Per-request state shared with the curl callbacks. The flags record why a callback stopped the
// transfer, because curl's result code alone does not let Perform word the error.
struct Exchange {
    std::string body;
    bool tooLarge = false;
    std::string caFile;
    bool caFailed = false;
};

// The size is checked before the append, so `body` never grows past the limit: 33554432 bytes are
// kept, and a chunk that would bring the total to 33554433 is refused whole.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    size_t n = size * count;
    if (ex->body.size() + n > static_cast<size_t>(HttpClient::kMaxBodyBytes)) {
        ex->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    ex->body.append(data, n);
    return n;
}

// curl calls this repeatedly during a transfer. A non-zero return ends it with
// CURLE_ABORTED_BY_CALLBACK, so a shutdown need not wait for the request's time-out.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return Net::IsCancelling() ? 1 : 0;
}

// Runs once the TLS context is set up with the system roots: adds the extra bundle.
CURLcode OnSslContext(CURL*, void* sslctx, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslctx));
    if (!store || X509_STORE_load_file(store, ex->caFile.c_str()) != 1) {
        // OpenSSL's error queue belongs to the thread; an entry left here could be taken for the
        // failure of a later TLS call on the same worker.
        ERR_clear_error();
        ex->caFailed = true;
        return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

bool HasScheme(const std::string& url, const char* scheme) {
    size_t n = std::char_traits<char>::length(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

bool CleanHeaderText(const std::string& s) {
    return std::none_of(s.begin(), s.end(),
                        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

bool SameName(const std::string& a, const char* b) {
    size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

using CurlPtr = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using ListPtr = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// An exception from the callback ends here, so it cannot unwind into the worker thread or, when
// the job was refused, into the caller of Send.
void Deliver(const HttpClient::Callback& callback, const HttpResult& result,
             const std::string& url) {
    if (!callback) return;
    try {
        callback(result);
    } catch (const std::exception& e) {
        Log::Exception("HttpClient: callback for " + url + " threw: " + e.what());
    } catch (...) {
        Log::Exception("HttpClient: callback for " + url + " threw");
    }
}

}  // namespace

HttpResult HttpClient::Perform(const HttpRequestOptions& o) {
    HttpResult result;
    if (Net::IsCancelling()) {
        result.error = "cancelled";
        return result;
    }
    if (!HasScheme(o.url, "http://") && !HasScheme(o.url, "https://")) {
        result.error = "unsupported URL (only http and https): " + o.url;
        return result;
    }
    // Declared before the curl handle so that it is destroyed after it: curl keeps a pointer to
    // this list, not a copy.
    ListPtr headers(nullptr, &curl_slist_free_all);
    bool hasContentType = false;
    auto append = [&](const std::string& line) {
        // On success the returned head stands for the whole list, so the old pointer is released,
        // not freed, before the new one is taken. On failure the old list is intact and still
        // owned by `headers`.
        curl_slist* next = curl_slist_append(headers.get(), line.c_str());
        if (next) {
            headers.release();
            headers.reset(next);
        }
        return next != nullptr;
    };
    for (const auto& [name, value] : o.headers) {
        // A CR or LF would let a value smuggle extra headers or a second request.
        if (name.empty() || name.find(':') != std::string::npos || !CleanHeaderText(name) ||
            !CleanHeaderText(value)) {
            result.error = "invalid request header \"" + name + "\"";
            return result;
        }
        if (SameName(name, "Content-Type")) hasContentType = true;
        // "Name;" is curl's spelling of a header with an empty value ("Name:" deletes it).
        if (!append(value.empty() ? name + ";" : name + ": " + value)) {
            result.error = "out of memory";
            return result;
        }
    }

    CurlPtr curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = "cannot create a curl handle";
        return result;
    }
    CURL* h = curl.get();
    Exchange ex;
    // One copy serves the whole exchange, so a SetCaFile call meanwhile affects later requests
    // only and the error text names the file really tried.
    ex.caFile = CaFile();
    char errbuf[CURL_ERROR_SIZE] = {0};
    // curl_easy_setopt is variadic and reads a long for the time-outs, hence the type.
    long timeout = o.timeoutMs > 0 ? o.timeoutMs : kDefaultTimeoutMs;

    curl_easy_setopt(h, CURLOPT_URL, o.url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    // Worker threads must never get SIGALRM from the resolver's time-out.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &ex);
    // Progress calls are off by default; without this line OnProgress would not run and a transfer
    // could not be cancelled.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    if (!ex.caFile.empty()) {
        curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &OnSslContext);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &ex);
    }
    if (!o.proxy.empty()) curl_easy_setopt(h, CURLOPT_PROXY, o.proxy.c_str());

    bool sendsBody = false;
    if (o.method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (o.method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        sendsBody = true;
        if (o.method == "POST") {
            curl_easy_setopt(h, CURLOPT_POST, 1L);
        } else {
            // POSTFIELDS below selects a request with a body; this replaces just the method word,
            // for example with "PUT".
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, o.method.c_str());
        }
        // The explicit size lets the body contain zero bytes, where curl would otherwise use
        // strlen. curl does not copy the bytes, so `o.body` must stay alive until
        // curl_easy_perform returns.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
        // POSTFIELDS must be non-null or curl reads the body from stdin.
        static const char kEmpty[] = "";
        curl_easy_setopt(h, CURLOPT_POSTFIELDS,
                         o.body.empty() ? kEmpty : reinterpret_cast<const char*>(o.body.data()));
    }
    if (sendsBody) {
        // curl would otherwise label the bytes as a form and wait for 100-continue.
        bool ok = append("Expect:");
        if (!hasContentType) ok = ok && append("Content-Type:");
        if (!ok) {
            result.error = "out of memory";
            return result;
        }
    }
    // Set after the last append, so curl gets the head of the complete list. A GET without headers
    // leaves the list null.
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    CURLcode rc = curl_easy_perform(h);
    // On a transport failure the bytes received so far are dropped and the status stays 0.
    if (rc != CURLE_OK) {
        if (rc == CURLE_ABORTED_BY_CALLBACK) {
            result.error = "cancelled";
        } else if (ex.tooLarge) {
            result.error = "reply larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else if (ex.caFailed) {
            result.error = "cannot load CA file " + ex.caFile;
        } else {
            result.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
        }
        return result;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(ex.body);
    if (result.status >= 400) result.error = "HTTP " + std::to_string(result.status);
    return result;
}

void HttpClient::Send(HttpRequestOptions options, Callback callback) {
    // std::function needs a copyable job, so the lambda captures a shared pointer. It also keeps
    // the callback and URL available below if the pool refuses the job.
    auto shared = std::make_shared<std::pair<HttpRequestOptions, Callback>>(std::move(options),
                                                                            std::move(callback));
    bool queued = Net::Post([shared] {
        HttpResult result = Perform(shared->first);
        Deliver(shared->second, result, shared->first.url);
    });
    // Here the callback runs on the calling thread, before Send returns.
    if (!queued) {
        HttpResult result;
        result.error = "network is shut down";
        Deliver(shared->second, result, shared->first.url);
    }
}

void HttpClient::Post(const std::string& url, const HttpHeaders& headers, Bytes body, int timeoutMs,
                      Callback callback) {
    HttpRequestOptions options;
    options.method = "POST";
    options.url = url;
    options.headers = headers;
    options.body = std::move(body);
    options.timeoutMs = timeoutMs;
    Send(std::move(options), std::move(callback));
}

void HttpClient::SetCaFile(std::string path) {
    std::lock_guard lock(State().mutex);
    State().caFile = std::move(path);
}

std::string HttpClient::CaFile() {
    std::lock_guard lock(State().mutex);
    return State().caFile;
}

}  // namespace engine
