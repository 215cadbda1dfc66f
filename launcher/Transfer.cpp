/*
 * Runs one blocking libcurl transfer per call, moving bytes between a local QFile and a server.
 * Download and Upload each make their own handle, let begin clear the last error and open the
 * file, and hand the callbacks a Job on the stack; perform then sets the options common to both
 * and runs the handle to its end. A callback can only tell libcurl to go on or give up, so
 * writeData leaves the cause in the Job, where Download finds it afterwards. The text of a failure
 * ends up in m_error.
 */
#include "Transfer.h"

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <curl/curl.h>
#include <memory>

namespace {

// What the callbacks share with the method that started the transfer. It can live on that method's
// stack because curl_easy_perform returns only when the transfer is over.
struct Job
{
    QFile* file = nullptr;
    const Transfer::Progress* progress = nullptr;
    // It stays -1 for a download, which is how progressData tells the two directions apart.
    qint64 knownSize = -1; // an upload's size
    // Here -1 means that there is no bound.
    qint64 maxBytes = -1;  // a download's bound
    qint64 written = 0;
    bool writeFailed = false;
    bool tooLarge = false;
};

// Any return value other than the number of bytes offered makes libcurl end the transfer. A block
// that would pass the bound is dropped whole: with maxBytes 100 and 90 bytes written, a block of
// 20 would make 110, so the file stays at 90.
size_t writeData(char* data, size_t size, size_t count, void* user)
{
    auto* job = static_cast<Job*>(user);
    const qint64 bytes = qint64(size * count);
    // Nothing past the bound reaches the disk.
    if (job->maxBytes >= 0 && job->written + bytes > job->maxBytes) {
        job->tooLarge = true;
        return 0;
    }
    if (job->file->write(data, bytes) != bytes) {
        job->writeFailed = true;
        return 0;
    }
    job->written += bytes;
    return size_t(bytes);
}

// Returning 0 means the end of the file to libcurl, so a read error needs the abort code;
// otherwise a broken read would pass for a complete one.
size_t readData(char* data, size_t size, size_t count, void* user)
{
    auto* job = static_cast<Job*>(user);
    const qint64 got = job->file->read(data, qint64(size * count));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

// An upload reports the file's own size as its total. A download reports the server's figure,
// which is 0 until libcurl knows it and is passed on as -1. Returning anything but 0 would cancel
// the transfer.
int progressData(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t, curl_off_t upNow)
{
    auto* job = static_cast<Job*>(user);
    if (job->progress && *job->progress) {
        if (job->knownSize >= 0)
            (*job->progress)(job->knownSize, upNow);
        else
            (*job->progress)(downTotal > 0 ? downTotal : -1, downNow);
    }
    return 0;
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// The characters ':', '/' and '@' fail the test, so a host text cannot bring its own port, path or
// user name into the address. 253 is the longest a DNS name can be.
bool plainHost(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    return std::all_of(host.begin(), host.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
               c == QLatin1Char('_');
    });
}

} // namespace

Transfer::Transfer(int connectTimeoutSeconds, int stallTimeoutSeconds)
    : m_connectTimeout(connectTimeoutSeconds), m_stallTimeout(stallTimeoutSeconds)
{
}

void Transfer::GlobalInit()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

QString Transfer::Url(const QString& scheme, const QString& host, int port, const QString& folder,
                      const QString& name)
{
    if (!plainHost(host))
        return {};
    QStringList parts;
    // Empty parts are dropped, so stray slashes at the seams do no harm: folder "/a//b c/" with
    // name "d.txt" gives "a/b%20c/d.txt". A slash inside the name separates parts too.
    for (const QString& part : (folder + QLatin1Char('/') + name).split(QLatin1Char('/'))) {
        if (!part.isEmpty())
            parts << QString::fromLatin1(QUrl::toPercentEncoding(part));
    }
    return scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(port) +
           QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

bool Transfer::perform(void* handle, const QString& url, const QString& user,
                       const QString& password)
{
    CURL* curl = static_cast<CURL*>(handle);
    // An http address is fetched without the user name and password, which are sent for ftp only.
    const bool http = url.startsWith(QLatin1String("http:"));
    const QByteArray address = url.toUtf8();
    const QByteArray userBytes = user.toUtf8(), passwordBytes = password.toLatin1();
    if (!http) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, userBytes.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, passwordBytes.constData());
    }
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, http ? "http" : "ftp");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which do not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    // Less than one byte a second for the stall time ends the transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_stallTimeout));
    if (!http)
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_stallTimeout));
    // Progress is off by default in libcurl, and progressData would not be called without this.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressData);
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        // libcurl does not fill the buffer for every error; the general text of the code stands in
        // when it is empty.
        m_error = QString::fromUtf8(message[0] ? message : curl_easy_strerror(code));
        return false;
    }
    if (http) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // libcurl counts an answer such as 204 or an unfollowed 301 as success, so the status is
        // checked here as well.
        if (status != 200) {
            m_error = QStringLiteral("HTTP status %1").arg(status);
            return false;
        }
    }
    return true;
}

// The handle and the address are checked before the file is opened, because opening for a download
// truncates it: a bad address leaves an existing file as it was.
bool Transfer::begin(void* curl, const QString& url, QFile& file, QIODevice::OpenMode mode)
{
    m_error.clear();
    if (!curl || url.isEmpty()) {
        m_error = QStringLiteral("no valid address");
        return false;
    }
    if (!file.open(mode)) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

// A failure after the file was opened leaves what was written so far at localPath.
bool Transfer::Download(const QString& url, const QString& user, const QString& password,
                        const QString& localPath, qint64 maxBytes, const Progress& progress)
{
    CurlHandle curl(curl_easy_init(), curl_easy_cleanup);
    QFile file(localPath);
    if (!begin(curl.get(), url, file, QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    Job job{&file, &progress};
    job.maxBytes = maxBytes;
    // A size the server announces beyond the bound ends the transfer before it begins.
    if (maxBytes >= 0)
        curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, writeData);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &job);
    // An HTTP error page is no file.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    // QFile buffers its writes, so a full disk may show up only in the flush, which is tried only
    // after a good transfer.
    const bool ok = perform(curl.get(), url, user, password) && !job.writeFailed && file.flush();
    file.close();
    // Replaces libcurl's general write error with the real cause. When the announced size was
    // already too large, writeData never ran and libcurl's own text stays.
    if (job.tooLarge)
        m_error = QStringLiteral("more than the %1 bytes expected").arg(maxBytes);
    else if (job.writeFailed)
        m_error = file.errorString();
    return ok;
}

bool Transfer::Upload(const QString& url, const QString& user, const QString& password,
                      const QString& localPath, const Progress& progress)
{
    CurlHandle curl(curl_easy_init(), curl_easy_cleanup);
    QFile file(localPath);
    if (!begin(curl.get(), url, file, QIODevice::ReadOnly))
        return false;
    // The third value is knownSize, which makes progressData report the bytes sent.
    Job job{&file, &progress, file.size()};
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, readData);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &job);
    curl_easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &job);
    return perform(curl.get(), url, user, password);
}
